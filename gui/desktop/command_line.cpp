/*
 * Turns the raw arguments into a decision: open the window, print a text, or refuse.
 * ReadCommandLine parses them with one table of Qt's options, which serves both to declare those
 * options to the parser and to rebuild them for Qt afterwards. Answer writes the text of an
 * outcome that opens no window and gives the exit status. For the window, QtArguments turns the
 * rebuilt list into the argc and argv that Qt's application object expects.
 */
#include "gui/desktop/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace korvane {
namespace {

// The options that Qt's application objects and the X11 platform read
// themselves, by the name Qt gives them; those without a help text are left
// out of --help.
struct QtOption {
  const char* name;
  bool takesValue;
  const char* help;
};

// An option missing here is unknown to the parser, so the whole command line is refused. The order
// is also the order in which the options reach Qt.
constexpr QtOption kQtOptions[] = {
    {"platform", true, "Qt's platform to open the window with (xcb, wayland, offscreen, ...)."},
    {"display", true, "The X11 display to open the window on."},
    {"platformpluginpath", true, nullptr},
    {"platformtheme", true, nullptr},
    {"plugin", true, nullptr},
    {"qwindowgeometry", true, nullptr},
    {"qwindowicon", true, nullptr},
    {"qwindowtitle", true, nullptr},
    {"reverse", false, nullptr},
    {"session", true, nullptr},
    {"testability", false, nullptr},
    {"style", true, nullptr},
    {"stylesheet", true, nullptr},
    {"widgetcount", false, nullptr},
    {"name", true, nullptr},
    {"geometry", true, nullptr},
    {"title", true, nullptr},
    {"icon", true, nullptr},
    {"visual", true, nullptr},
    {"nograb", false, nullptr},
    {"dograb", false, nullptr},
};

QCommandLineOption MakeOption(const QtOption& qtOption) {
  QCommandLineOption option(QString::fromLatin1(qtOption.name),
                            QString::fromLatin1(qtOption.help ? qtOption.help : ""));
  // The value name is what makes the parser expect a value; without it the "fusion" of "-style
  // fusion" would count as the FILE.
  if (qtOption.takesValue) option.setValueName(QStringLiteral("name"));
  if (qtOption.help == nullptr) option.setFlags(QCommandLineOption::HiddenFromHelp);
  return option;
}

constexpr const char* kDescription =
    "Opens the Korvane window, which designs a small single-phase mains transformer\n"
    "from the input voltage, the output voltage, the output current and the frequency.\n"
    "The other options of Qt programs (-style, -reverse, -qwindowgeometry, ...) are\n"
    "accepted too.";

std::string Refusal(const QString& reason) {
  return "korvane: " + reason.toStdString() + " Try 'korvane --help'.\n";
}

// Rebuilds the list from what was parsed, in table order and with single dashes: "--style=fusion
// -reverse" becomes the program, "-reverse", "-style", "fusion". The FILE is left out.
std::vector<std::string> QtArgumentsOf(const QCommandLineParser& parser, const char* program) {
  std::vector<std::string> arguments{program};
  for (const QtOption& option : kQtOptions) {
    const QString name = QString::fromLatin1(option.name);
    const std::string flag = std::string("-") + option.name;
    if (!option.takesValue) {
      if (parser.isSet(name)) arguments.push_back(flag);
      continue;
    }
    // An option given twice is passed on twice, in the order typed; one not given has no values
    // and adds nothing.
    for (const QString& value : parser.values(name)) {
      arguments.push_back(flag);
      arguments.push_back(value.toLocal8Bit().toStdString());
    }
  }
  return arguments;
}

// The flush belongs to the test: buffered text for a full disk may fail only there.
bool Write(std::FILE* stream, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  QCommandLineParser parser;
  // By default "-style" would be read as the bundled short options -s, -t, -y and so on.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QString::fromLatin1(kDescription));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Shows this help and exits."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Shows the version and exits."));
  parser.addOption(help);
  parser.addOption(version);
  for (const QtOption& option : kQtOptions) parser.addOption(MakeOption(option));
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A design saved with Save Design As, to open."),
                               QStringLiteral("[FILE]"));

  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // The parser takes the first entry for the program's name and needs one even when argc is 0.
  if (arguments.isEmpty()) arguments << QStringLiteral("korvane");

  CommandLine result;
  // An error wins over --help and --version, since it is tested first. Unlike process(), parse()
  // neither prints nor exits, which leaves both to Answer.
  if (!parser.parse(arguments)) {
    result.outcome = CommandLine::Outcome::Refused;
    result.text = Refusal(parser.errorText());
  } else if (parser.positionalArguments().size() > 1) {
    result.outcome = CommandLine::Outcome::Refused;
    result.text = Refusal(
        QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().at(1)));
  } else if (parser.isSet(help)) {
    result.outcome = CommandLine::Outcome::Help;
    // Without an application object Qt cannot know the program's name.
    result.text = parser.helpText()
                      .replace(QStringLiteral("<executable_name>"), QStringLiteral("korvane"))
                      .toStdString();
  } else if (parser.isSet(version)) {
    result.outcome = CommandLine::Outcome::Version;
    result.text = (QCoreApplication::applicationName() + QLatin1Char(' ') +
                   QCoreApplication::applicationVersion() + QLatin1Char('\n'))
                      .toStdString();
  } else {
    // Of a repeated option the last value counts: "-display :0 -display :1" gives ":1".
    result.display.platform = parser.value(QStringLiteral("platform")).toLocal8Bit().toStdString();
    result.display.display = parser.value(QStringLiteral("display")).toLocal8Bit().toStdString();
    result.qtArguments = QtArgumentsOf(parser, argc > 0 ? argv[0] : "korvane");
    if (!parser.positionalArguments().isEmpty()) {
      result.designFile = parser.positionalArguments().constFirst().toLocal8Bit().toStdString();
    }
  }
  return result;
}

int Answer(const CommandLine& commandLine) {
  if (commandLine.outcome == CommandLine::Outcome::Refused) {
    // The status stays 2 even if this write fails.
    Write(stderr, commandLine.text);
    return 2;
  }
  if (!Write(stdout, commandLine.text)) {
    // Kept at once, before another library call can change it.
    const int error = errno;
    // Before the application object, on the one thread.
    // NOLINTNEXTLINE(concurrency-mt-unsafe)
    std::fprintf(stderr, "korvane: cannot write the output: %s\n", std::strerror(error));
    return 1;
  }
  return 0;
}

QtArguments::QtArguments(const std::vector<std::string>& arguments)
    : strings_(arguments), argc_(static_cast<int>(arguments.size())) {
  // The pointers lead into this object's own copies, so strings_ must not change once they are
  // taken.
  for (std::string& argument : strings_) pointers_.push_back(argument.data());
  // As in main, argv[argc] is null; argc_ doesn't count it, so two arguments make three pointers.
  pointers_.push_back(nullptr);
}

}  // namespace korvane
