#pragma once

#include <string>
#include <vector>

namespace korvane {

// The Qt platform and display that the command line asks for; empty when it
// names none.
struct DisplayRequest {
  std::string platform;  // -platform NAME[:OPTIONS]
  std::string display;   // -display NAME (X11)
};

// What korvane's command line asks for. The program's own options are
// --help and --version, and one argument may name a saved design to open;
// Qt's own options (-platform, -display, -style, -reverse, ...) are kept and
// handed on to Qt.
struct CommandLine {
  enum class Outcome {
    OpenWindow,  // start Qt with qtArguments and open the window
    Help,        // text goes to standard output; status 0
    Version,     // text goes to standard output; status 0
    Refused,     // text, one line, goes to standard error; status 2
  };
  Outcome outcome = Outcome::OpenWindow;
  std::string text;
  DisplayRequest display;
  // The design to open once the window is there; empty for none.
  std::string designFile;
  // The program name, then every Qt option in the form Qt reads it.
  std::vector<std::string> qtArguments;
};

// Reads the arguments without Qt's application object, so that --help and
// --version answer where no display can be opened. The application's name
// and version must be set first.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// Writes a Help, Version or Refused answer and returns the exit status:
// 0, or 2 for Refused; 1 when standard output cannot be written, with one
// line on standard error that says why.
int Answer(const CommandLine& commandLine);

// argc and argv for QApplication, which keeps them for its whole life.
class QtArguments {
 public:
  explicit QtArguments(const std::vector<std::string>& arguments);
  QtArguments(const QtArguments&) = delete;
  QtArguments& operator=(const QtArguments&) = delete;

  int& Argc() { return argc_; }
  char** Argv() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
  int argc_;
};

}  // namespace korvane
