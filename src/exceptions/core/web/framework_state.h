#pragma once

// What the library knows of the hosted web framework: its server controller, once made, and the
// application whose exception is being handled.

#include <string>

class TPersistent;

struct FrameworkState {
  bool hooked = false;                 // the controller's constructor was found and spliced
  TPersistent* controller = nullptr;   // set by the watched constructor
  TPersistent* application = nullptr;  // only while the controller's exception event runs
  bool compressed = false;             // the framework sends its pages gzip-packed
  std::string version;                 // the controller's, or the assumed one
  bool event_has_handled = false;      // the exception event's form with the Handled argument
  std::string message;                 // the text that the next error page shows
};

/// The process's one state; used by one handling at a time and by the framework's main thread.
FrameworkState& Framework();

inline TPersistent* FrameworkController() {
  return Framework().controller;
}
