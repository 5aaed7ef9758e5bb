/*
 * Keeps an INI file as a list of raw lines and reads or changes single settings in it. Lines are
 * stored unparsed and classified anew by Parse at each lookup, so a line that isn't understood
 * leaves as it came in. Reading and writing both go through Find, whose line indexes hold only
 * until a line is inserted. Values pass through an escaping and an unescaping function that share
 * one escape table: what the first writes, the second has to read back, so a change to either
 * needs its match in the other.
 */
#include "gui/files/settings_text.h"

#include <array>
#include <utility>

#include <QLatin1StringView>
#include <QList>

namespace korvane {
namespace {

// The carriage return counts as blank so that lines ending in CR LF, split at the line feed alone,
// parse like others.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

QByteArrayView Trimmed(QByteArrayView text) {
  while (!text.isEmpty() && IsBlank(text.front())) text = text.sliced(1);
  while (!text.isEmpty() && IsBlank(text.back())) text.chop(1);
  return text;
}

// The views point into the parsed line's bytes, so a Line must not outlive that line or a change
// to it.
struct Line {
  enum class Kind { Blank, Comment, Section, Setting, Strange };
  Kind kind;
  QByteArrayView name;   // of the section, or the setting's key
  QByteArrayView value;  // of the setting, as written
};

// Only the first '=' divides: "wall = a=b" gives the name "wall" and the value " a=b", whose
// leading blank is skipped when it is unescaped.
Line Parse(QByteArrayView line) {
  const QByteArrayView text = Trimmed(line);
  if (text.isEmpty()) return {Line::Kind::Blank, {}, {}};
  if (text.front() == ';' || text.front() == '#') return {Line::Kind::Comment, {}, {}};
  if (text.front() == '[') {
    if (text.back() != ']' || text.size() < 2) return {Line::Kind::Strange, {}, {}};
    return {Line::Kind::Section, text.sliced(1, text.size() - 2), {}};
  }
  const qsizetype equals = text.indexOf('=');
  // Zero means nothing stands before the '=', and a setting without a key is strange too.
  if (equals <= 0) return {Line::Kind::Strange, {}, {}};
  return {Line::Kind::Setting, Trimmed(text.first(equals)), text.sliced(equals + 1)};
}

bool IsHexDigit(char16_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a digit that IsHexDigit accepted. Setting bit 0x20 turns a capital into its small
// letter, so 'A' and 'a' both give 10.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// The escapes of one letter after a backslash, and whether QSettings writes
// them or only reads them.
struct Escape {
  char letter;
  char character;
  bool written;
};
constexpr std::array<Escape, 12> kEscapes{{{'0', '\0', true},
                                           {'a', '\a', true},
                                           {'b', '\b', true},
                                           {'f', '\f', true},
                                           {'n', '\n', true},
                                           {'r', '\r', true},
                                           {'t', '\t', true},
                                           {'v', '\v', true},
                                           {'"', '"', true},
                                           {'\\', '\\', true},
                                           {'?', '?', false},
                                           {'\'', '\'', false}}};

// Reads the escape after a backslash at `at` into text; returns where the
// value goes on. An unknown escape stands for nothing.
qsizetype ReadEscape(QByteArrayView value, qsizetype at, QString& text) {
  if (at >= value.size()) return at;
  const char code = value[at++];
  for (const Escape& escape : kEscapes) {
    // \0 begins an octal escape, read below.
    if (code == escape.letter && code != '0') {
      text += QLatin1Char(escape.character);
      return at;
    }
  }
  char16_t character = 0;
  if (code == 'x') {
    if (at >= value.size() || !IsHexDigit(value[at])) return at;
    // Takes as many digits as follow, not a fixed number, keeping the low 16 bits. This is why the
    // writer must escape a hex digit that comes right after such an escape.
    while (at < value.size() && IsHexDigit(value[at])) {
      character = char16_t(character * 16 + HexValue(value[at++]));
    }
  } else if (code >= '0' && code <= '7') {
    character = char16_t(code - '0');
    while (at < value.size() && value[at] >= '0' && value[at] <= '7') {
      character = char16_t(character * 8 + (value[at++] - '0'));
    }
  } else {
    return at;
  }
  text += QChar(character);
  return at;
}

qsizetype SkipBlanks(QByteArrayView value, qsizetype at) {
  while (at < value.size() && (value[at] == ' ' || value[at] == '\t')) ++at;
  return at;
}

void ChopBlanks(QString& text, qsizetype keep) {
  while (text.size() > keep && (text.back() == u' ' || text.back() == u'\t')) text.chop(1);
}

// A text that QSettings would read as another kind of value.
bool StandsForAnotherKind(const QString& text) {
  for (const char* kind :
       {"@ByteArray(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point(", "@Invalid("}) {
    if (text.startsWith(QLatin1StringView(kind))) return true;
  }
  return false;
}

// The backslash escape QSettings writes for c; nothing where it writes none.
std::optional<QByteArray> WrittenEscape(char16_t c) {
  for (const Escape& escape : kEscapes) {
    if (escape.written && c == char16_t(escape.character)) return QByteArray("\\") + escape.letter;
  }
  return std::nullopt;
}

}  // namespace

SettingsText::SettingsText(const QByteArray& text) {
  // Splitting an empty text still yields one empty line, which is dropped below along with the one
  // after a final line feed.
  for (const QByteArray& line : text.split('\n')) lines_.push_back(line);
  // The line feed that ends the last line starts no line of its own.
  if (text.isEmpty() || text.endsWith('\n')) lines_.pop_back();
}

// A section may appear in several stretches. The key is looked for in all of them, while the place
// for new settings comes from the first alone.
SettingsText::Found SettingsText::Find(QByteArrayView section, QByteArrayView key) const {
  Found found;
  bool inside = false;
  bool inFirst = false;  // the section's first stretch, where new settings go
  for (int i = 0; i < int(lines_.size()); ++i) {
    const Line line = Parse(lines_[i]);
    if (line.kind == Line::Kind::Section) {
      inside = line.name == section;
      inFirst = inside && found.section < 0;
      // Starting at the heading itself lets a section without settings take its first one directly
      // below the heading.
      if (inFirst) found.section = found.lastSetting = i;
    } else if (inside && line.kind == Line::Kind::Setting) {
      if (inFirst) found.lastSetting = i;
      if (line.name == key) found.setting = i;  // as QSettings reads it, the last one holds
    }
  }
  return found;
}

std::optional<QString> SettingsText::Value(QByteArrayView section, QByteArrayView key) const {
  const Found found = Find(section, key);
  if (found.setting < 0) return std::nullopt;
  return UnescapedSettingsValue(Parse(lines_[found.setting]).value);
}

void SettingsText::SetValue(QByteArrayView section, QByteArrayView key, const QString& value) {
  // The key goes in unescaped, and Find compares it byte for byte with the trimmed name, so it
  // must hold no '=' and no blanks at its ends.
  const QByteArray line = key.toByteArray() + '=' + EscapedSettingsValue(value);
  const Found found = Find(section, key);
  if (found.setting >= 0) {
    lines_[found.setting] = line;
  } else if (found.section >= 0) {
    // With the heading at index 0, settings at 1 and 2 and a comment at 3, the new line becomes
    // index 3 and the comment moves to 4.
    lines_.insert(lines_.begin() + found.lastSetting + 1, line);
  } else {
    // A blank line sets the new section apart, unless the file is empty or already ends with one.
    if (!lines_.empty() && Parse(lines_.back()).kind != Line::Kind::Blank) lines_.emplace_back();
    lines_.push_back('[' + section.toByteArray() + ']');
    lines_.push_back(line);
  }
}

int SettingsText::FirstStrangeLine() const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (Parse(lines_[i]).kind == Line::Kind::Strange) return int(i) + 1;
  }
  return 0;
}

QByteArray SettingsText::Text() const {
  QByteArray text;
  // Each line gets a line feed, so a last line that came without one gains it.
  for (const QByteArray& line : lines_) text += line + '\n';
  return text;
}

QByteArray EscapedSettingsValue(const QString& text) {
  // A leading @ would mark another kind of value.
  const QString value = text.startsWith(u'@') ? u'@' + text : text;
  QByteArray escaped;
  QString plain;
  const auto flush = [&] {
    // Characters are gathered and converted together because a surrogate pair turns into valid
    // UTF-8 only as a whole.
    escaped += plain.toUtf8();
    plain.clear();
  };
  bool needsQuotes = false;
  bool escapeHexDigit = false;  // after \0 or \x, a hex digit would join the escape
  for (const QChar character : value) {
    const char16_t c = character.unicode();
    needsQuotes = needsQuotes || c == ';' || c == ',' || c == '=';
    if (escapeHexDigit && IsHexDigit(c)) {
      flush();
      // The flag stays set, since this escape would swallow a following hex digit as well: U+0001
      // followed by "ab" becomes \x1\x61\x62, while a 'g' would end the run and be written
      // plainly.
      escaped += "\\x" + QByteArray::number(c, 16);
      continue;
    }
    escapeHexDigit = false;
    if (const std::optional<QByteArray> escape = WrittenEscape(c)) {
      flush();
      escaped += *escape;
      escapeHexDigit = c == '\0';
    } else if (c <= 0x1F) {
      flush();
      escaped += "\\x" + QByteArray::number(c, 16);
      escapeHexDigit = true;
    } else {
      plain += character;
    }
  }
  flush();
  // Only spaces need looking for here, as a tab has already become \t.
  if (needsQuotes || (!escaped.isEmpty() && (escaped.front() == ' ' || escaped.back() == ' '))) {
    escaped = '"' + escaped + '"';
  }
  return escaped;
}

std::optional<QString> UnescapedSettingsValue(QByteArrayView value) {
  QString text;
  QByteArray plain;
  const auto flush = [&] {
    // Bytes are decoded in runs, broken only at a backslash or a quote. Neither occurs inside a
    // multi-byte UTF-8 character, so none is cut apart.
    text += QString::fromUtf8(plain);
    plain.clear();
  };
  bool inQuotes = false;
  bool quoted = false;
  qsizetype keep = 0;  // blanks before here are the value's own
  for (qsizetype at = SkipBlanks(value, 0); at < value.size();) {
    const char c = value[at];
    if (c == '\\') {
      flush();
      at = ReadEscape(value, at + 1, text);
      // A blank that came from an escape belongs to the value: in "a\t ; note" the tab stays and
      // the space before the comment is chopped.
      keep = text.size();
    } else if (c == '"') {
      flush();
      inQuotes = !inQuotes;
      quoted = true;
      // Blanks after a closing quote are skipped, but those inside quotes are kept. Commas and
      // semicolons are plain text there too, so "1,5" in quotes is one text and without them a
      // list.
      at = inQuotes ? at + 1 : SkipBlanks(value, at + 1);
      keep = text.size();
    } else if (!inQuotes && c == ',') {
      return std::nullopt;  // a list
    } else if (!inQuotes && c == ';') {
      break;  // a comment
    } else {
      plain += c;
      ++at;
    }
  }
  flush();
  if (!quoted) ChopBlanks(text, keep);
  // Undoes the doubled @ before the kinds are tested, so "@@Size(1 2)" comes back as the text
  // "@Size(1 2)" and isn't refused as a size.
  if (text.startsWith(QLatin1StringView("@@"))) return text.sliced(1);
  if (text.startsWith(QLatin1StringView("@String(")) && text.endsWith(u')')) {
    return text.sliced(8).chopped(1);
  }
  if (text.endsWith(u')') && StandsForAnotherKind(text)) return std::nullopt;
  return text;
}

}  // namespace korvane
