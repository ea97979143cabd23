// Probes the address given as its argument and prints the outcome: lets a
// test run the probe in a process with a preloaded name lookup.
#include <iostream>

#include "checks_on_loop.hpp"
#include "outcome_text.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: probe_once ADDRESS\n";
    return 2;
  }
  std::cout << orvane::harness::outcome_text(orvane::probe(argv[1])) << '\n';
  return 0;
}
