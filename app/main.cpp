#include "model/DataFile.h"
#include "ui/Desktop.h"
#include "ui/Form1.h"

#include <QApplication>
#include <QMessageBox>

#include <filesystem>
#include <iostream>
#include <string>

namespace {

// Started from a shell in the wrong folder, the game finds no table: say where the installed ones are.
std::string whereTheTablesAre() {
    const std::string data = TTT_DATA_DIR;
    return std::string("The game reads ") + ttt::kDataFileName + " from the folder it is started in. The installed levels' tables are in " +
           data + " (hard, the default), " + data + "/easy and " + data + "/medium; to play the easy level, for example: env -C " +
           data + "/easy " + TTT_PROGRAM;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    ttt::identifyToDesktop();
    ttt::Form1 form;
    if (!form.loadError().empty()) {
        std::string message = "cannot start: " + form.loadError();
        std::error_code ec;
        if (std::filesystem::status(ttt::kDataFileName, ec).type() == std::filesystem::file_type::not_found)
            message += "\n" + whereTheTablesAre();
        std::cerr << "tictactoe3d: " << message << '\n';
        // A message box needs someone to close it; without a real display nobody can.
        const QString platform = QGuiApplication::platformName();
        if (platform != "offscreen" && platform != "minimal") {
            message[0] = 'C';
            QMessageBox::critical(nullptr, "tictactoe3d", QString::fromStdString(message));
        }
        return 1;
    }
    form.show();
    return app.exec();
}
