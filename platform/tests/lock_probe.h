#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// What another process sees: can it take the lock file right now, without waiting?
inline bool OtherProcessCanLock(const std::string& lockFile) {
  pid_t child = fork();
  if (child == 0) {
    int fd = open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
    _exit(fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `hold` (which takes the lock) in a child process that then waits to be killed;
// returns the child once it holds the lock, or -1.
template <typename Hold>
pid_t ChildHoldingLock(Hold hold) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    if (!hold()) _exit(1);
    char byte = 'x';
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  bool held = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (held) return child;
  waitpid(child, nullptr, 0);
  return -1;
}
