// Keeps storing a growing counter beside one large entry and prints each counter value once
// Storage::set has answered for it, until it is killed. Used by the storage crash test.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "storage/host_storage.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <storage file> <bytes of the 'payload' entry>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path file = argv[1];
  Storage storage{file};
  storage.set("payload", std::string(std::strtoul(argv[2], nullptr, 10), 'p'));
  for (long counter = 1;; ++counter) {
    storage.set("counter", std::to_string(counter));
    if (std::printf("%ld\n", counter) < 0 || std::fflush(stdout) != 0) return 1;
  }
}
