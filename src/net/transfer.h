// Transfers that the end of the program can cut short: a host that accepts a connection and never
// answers must not hold up Quit until the time limit.
#pragma once

#include <curl/curl.h>

#include <atomic>

// Sets up libcurl's global state, once for the whole program, before its first client.
void prepare_curl();

// Runs the prepared easy handle's transfer to its end and answers its result, or
// CURLE_ABORTED_BY_CALLBACK once cancel_all_transfers() has been called or `cancel` is set (seen
// within a second).
CURLcode run_transfer(CURL* client, const std::atomic<bool>* cancel = nullptr);

// Ends every transfer in flight at once, and every later one before it starts.
void cancel_all_transfers();
