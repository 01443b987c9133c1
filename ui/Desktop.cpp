#include "ui/Desktop.h"

#include <QApplication>
#include <QIcon>

namespace ttt {

void identifyToDesktop() {
    // The X11 class is the application's name; set, so a renamed or linked program keeps it.
    QCoreApplication::setApplicationName(TTT_WM_CLASS);
    QCoreApplication::setApplicationVersion(TTT_VERSION);
    QGuiApplication::setDesktopFileName(TTT_APP_ID);
    QApplication::setWindowIcon(QIcon(":/icons/tictactoe3d.svg"));
}

} // namespace ttt
