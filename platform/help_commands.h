#pragma once

#include <QString>
#include <QUrl>

namespace vesmira {

// The help file: help.chm in the program's folder when there is one, else the
// program's own help page, beside the program (a build tree) or installed with
// it. Empty when there is none.
QString helpFilePath(const QString& appDir);

// The maker's home page and mail address, set when the program is built.
QUrl makerHomePage();
QUrl makerMailTo();  // "mailto:" and the address

// The commands of the help menu. Each hands its address to the desktop, which
// opens it with the user's default program; a missing file, viewer, browser
// or mail program is not reported.
void openHelpTopics(const QString& appDir);
void visitMakerHomePage();
void writeMailToMaker();

}  // namespace vesmira
