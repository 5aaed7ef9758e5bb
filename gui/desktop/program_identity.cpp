/*
 * Hands Qt the program's identity through static setters, which need no application object and can
 * therefore run before one is made.
 */
#include "gui/desktop/program_identity.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

namespace korvane {

void SetProgramIdentity() {
  QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
  QCoreApplication::setApplicationVersion(QStringLiteral(KORVANE_VERSION));
  QCoreApplication::setOrganizationDomain(QStringLiteral("korvane.io"));
  QGuiApplication::setDesktopFileName(QStringLiteral(KORVANE_APP_ID));
}

}  // namespace korvane
