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
// --help and --version; Qt's own options (-platform, -display, -style,
// -reverse, ...) are kept and handed on to Qt.
struct CommandLine {
  enum class Outcome {
    kOpenWindow,  // start Qt with qt_arguments and open the window
    kHelp,        // text goes to standard output; status 0
    kVersion,     // text goes to standard output; status 0
    kRefused,     // text, one line, goes to standard error; status 2
  };
  Outcome outcome = Outcome::kOpenWindow;
  std::string text;
  DisplayRequest display;
  // The program name, then every Qt option in the form Qt reads it.
  std::vector<std::string> qt_arguments;
};

// Reads the arguments without Qt's application object, so that --help and
// --version answer where no display can be opened. The application's name
// and version must be set first.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// Writes a kHelp, kVersion or kRefused answer and returns the exit status:
// 0, or 2 for kRefused; 1 when standard output cannot be written, with one
// line on standard error that says why.
int Answer(const CommandLine& command_line);

// argc and argv for QApplication, which keeps them for its whole life.
class QtArguments {
 public:
  explicit QtArguments(const std::vector<std::string>& arguments);
  QtArguments(const QtArguments&) = delete;
  QtArguments& operator=(const QtArguments&) = delete;

  int& argc() { return argc_; }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
  int argc_;
};

}  // namespace korvane
