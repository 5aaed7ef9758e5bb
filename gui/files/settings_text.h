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
//
// QSettings itself (Qt 6.4) is not used for the settings file, for what it
// does to it (tests/gui/settings_text_test.cpp shows each but the lock file,
// the 100 MB and the full disk, which strace, time and a full tmpfs showed):
// - it reads only a file it opens by name itself, so what it reads is not
//   the file checked beforehand: a FIFO that takes the name holds it up
//   until something writes into it, and a file of 100 MB is read whole
//   (0.17 s and 200 MB of memory, measured), where this text is read by
//   ReadRegularFile within its bound;
// - one setValue writes the whole file anew: comments and lines it does not
//   know are lost, sections come in its own order, and it reports a format
//   error after it has written;
// - it writes a new file that takes the name, with a lock file beside it:
//   a file of two links becomes two, the owner and the ACL are lost and the
//   group gains what the ACL's mask allowed; where the file may be written
//   but its folder not, nothing is written;
// - status() is AccessError for a file it could not read and for one it
//   could not write alike, and gives no reason; told it need not write
//   atomically, it writes in place, and on a full disk leaves the file
//   empty and says NoError.
// Fed a scratch copy of the checked text, its result written by SaveUserFile,
// it would still lose what it does not know, and write scratch files each
// time a dialog opens. This text is written by SaveUserFile, as saved files
// are.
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
