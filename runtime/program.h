#pragma once

#include <QApplication>
#include <array>
#include <string>

// The toolkit, started without the command line: the program takes none. Qt's
// own environment settings (QT_QPA_PLATFORM and the like) still apply.
class ProgramFrame {
public:
    explicit ProgramFrame(const char* programPath);

    // Runs the event loop until EndProgram, or until the last window closes.
    int Run();

private:
    std::string programPath_;
    int argc_ = 1;
    std::array<char*, 2> argv_{};
    QApplication application_;
};

// Ends the program at once: the event loop stops and no further event of the
// program runs. Callers do nothing after it.
void EndProgram();

// Creates the startup window, whose constructor runs its load event, shows it,
// and runs the program. No code of the program runs before that load event.
template <class StartupWindow> int StartProgram(const char* programPath)
{
    ProgramFrame frame(programPath);
    StartupWindow window;
    window.show();
    return frame.Run();
}
