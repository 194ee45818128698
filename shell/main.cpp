// The program block: the application, its windows, the message loop.
#include "platform/forms/Forms.h"
#include "platform/printing/Graphics.h"
#include "platform/rtl/SysUtils.h"
#include "shell/Program.h"

#include <QApplication>
#include <exception>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    LoadFormatSettingsFromSystemLocale();
    RegisterFontSubstitutions();
    Application = new TApplication();
    Application->Initialize();
    // A form that throws while being created is reported through the fatal-startup box, and Run is
    // still reached afterwards.
    try {
        CreateForms();
    } catch (const std::exception &error) {
        Application->ShowFatalStartupError(error);
    }
    Application->Run();
    // The TApplication is deleted before the QApplication goes out of scope at return.
    delete Application;
    return 0;
}
