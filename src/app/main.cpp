/*
 * Hands the process's arguments to start_host and returns its status.
 */
#include "app/start_host.h"

int main(int argc, char** argv) { return start_host(argc, argv); }
