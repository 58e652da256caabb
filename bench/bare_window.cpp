// The yardstick for the drill's start-up: the same toolkit set-up with a bare
// window (a menu bar, one line edit and one label in a Japanese face) and no
// drill behind it.

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

#include "platform/program.h"

namespace {
class BareWindow final : public QMainWindow {
public:
    BareWindow()
    {
        setWindowTitle(QStringLiteral("bare"));
        menuBar()->addMenu(QStringLiteral("説明"))->addAction(QStringLiteral("説明"));
        auto* client = new QWidget(this);
        auto* line = new QLineEdit(QStringLiteral("秋の田の　かりほの庵の　苫をあらみ"), client);
        line->setGeometry(88, 32, 289, 18);
        auto* label = new QLabel(QStringLiteral("下の句は何ですか"), client);
        QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
        font.setPointSizeF(12);
        label->setFont(font);
        label->setGeometry(152, 56, 137, 17);
        setCentralWidget(client);
        resize(420, 323);
    }
};
} // namespace

int main(int /*argc*/, char* argv[])
{
    return StartProgram<BareWindow>(argv[0]);
}
