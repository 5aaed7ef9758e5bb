#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace korvane {

// The text of an INI settings file in the form Qt's QSettings reads and
// writes, edited one setting at a time: every other line stays as it was,
// byte for byte, whatever it holds, so that a file written by hand, by an
// earlier version or by another program loses nothing.
class SettingsText {
 public:
  explicit SettingsText(const QByteArray& text);

  // The text of key in section; nothing where there is none, or where the
  // value is not one text (a list, a byte array, ...).
  std::optional<QString> Value(QByteArrayView section, QByteArrayView key) const;
  // Sets key in section to value, in the setting's own line where there is
  // one, else after the section's last setting, the section added at the
  // end if need be.
  void SetValue(QByteArrayView section, QByteArrayView key, const QString& value);

  // The number, from 1, of the first line that is neither blank, a comment,
  // a section nor a setting; 0 when every line is one of them.
  int FirstStrangeLine() const;

  QByteArray Text() const;

 private:
  // The index of key's line in section, of the section's own first line,
  // and of the last setting after that line before another section (the
  // section's own line where it has none); -1 for each not there.
  struct Found {
    int setting = -1;
    int section = -1;
    int lastSetting = -1;
  };
  Found Find(QByteArrayView section, QByteArrayView key) const;

  std::vector<QByteArray> lines_;
};

// A text as QSettings writes it after "key=": quoted where it holds ';', ','
// or '=' or starts or ends with a blank, backslash escapes for control
// characters, quotes and backslashes, and UTF-8 for the rest.
QByteArray EscapedSettingsValue(const QString& text);

// The text a value written so stands for; nothing when it stands for
// something else than one text.
std::optional<QString> UnescapedSettingsValue(QByteArrayView value);

}  // namespace korvane
