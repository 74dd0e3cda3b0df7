#pragma once
// Scripted game servers forked from one process per run of a test program
// (tests/server/server_zygote.py). Starting the interpreter and importing the
// server costs more than most tests that use one; the process that has them
// loaded forks a fresh server for each test instead.
//
// The test runner offers it to its children through the environment before
// its tests fork; the first test that asks for a server starts it, and it
// ends with the runner. Without the offer (a test run alone, in process)
// servers are started as programs of their own.
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

// In the runner, before its tests fork: names the socket its children's
// servers come from. Withdraw removes the folder that holds it.
void OfferServerZygote();
void WithdrawServerZygote();

// True when the runner offered one.
bool ServerZygoteOffered();

// A game server with these arguments (as game_server.py takes them on its
// command line) and these descriptors as its stdin, stdout and stderr. Its
// process id (not a child of this process), or -1 with a line on stderr.
pid_t ForkGameServer(const std::vector<std::string>& serverArgs, int in, int out, int err);

}  // namespace testsupport
