#pragma once

#include <QApplication>
#include <array>
#include <string>

// The toolkit, started without the command line: the program takes none. Qt's
// own environment settings (QT_QPA_PLATFORM and the like) still apply.
class ProgramFrame {
public:
    explicit ProgramFrame(const char* programPath);
    // The windows are gone by now; the connection to the window system is
    // settled before Qt closes it.
    ~ProgramFrame();
    ProgramFrame(const ProgramFrame&) = delete;
    ProgramFrame& operator=(const ProgramFrame&) = delete;
    ProgramFrame(ProgramFrame&&) = delete;
    ProgramFrame& operator=(ProgramFrame&&) = delete;

    // Runs the event loop until EndProgram, or until the last window closes.
    int Run();

private:
    bool platformChosen_; // before the toolkit starts
    std::string programPath_;
    int argc_ = 1;
    std::array<char*, 2> argv_{};
    QApplication application_;
};

// Ends the program at once: no further input reaches the program, every window
// closes, the explanation window before the drill window, and the event loop
// stops. Callers do nothing after it.
void EndProgram();

// A close of window from its frame or by the window system ends the program
// as EndProgram does.
void EndProgramWhenClosed(QWidget& window);

// Creates the startup window, whose constructor runs its load event, shows it,
// and runs the program. No code of the program runs before that load event.
template <class StartupWindow> int StartProgram(const char* programPath)
{
    ProgramFrame frame(programPath);
    StartupWindow window;
    EndProgramWhenClosed(window);
    window.show();
    return frame.Run();
}
