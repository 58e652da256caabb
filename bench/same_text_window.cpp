// The yardstick for the drill's start-up with the drill's own text: a bare
// window of plain Qt widgets (a menu bar, the client area, and a label, line
// edit or button where the drill window's design puts a control) that shows
// what the drill's first question shows: the upper verse, the ten numbered
// lower verses and the captions, from the design tables and the verse table,
// in the fonts the drill draws them in, stretch included. How the drill draws
// them is read from a file written by same_text_fonts; nothing of the drill
// runs here, so the drill's start-up less this one's is what the program adds
// to what its text costs.
//
//   same_text_window FILE

#include <QColor>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/drill_texts.h"
#include "engine/verse_table.h"
#include "platform/program.h"
#include "ui/drill_window_design.h"
#include "ui/look/twips.h"

namespace {

const char* drawnFile = nullptr; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the one argument

struct Drawn {
    QFont font;
    QString shown;
};

// Each control's font and what it shows beyond its caption, by name.
QHash<QString, Drawn> ReadDrawn()
{
    QHash<QString, Drawn> drawn;
    QFile file(QString::fromLocal8Bit(drawnFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qFatal("cannot read %s", drawnFile);
    }
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).chopped(1).split(QLatin1Char('\t'));
        if (fields.size() != 3) {
            qFatal("not a line of same_text_fonts: %s", qPrintable(fields.join(QLatin1Char(' '))));
        }
        Drawn entry;
        entry.font.fromString(fields.at(1));
        // As the drill has its faces hinted; toString does not say so.
        entry.font.setHintingPreference(QFont::PreferFullHinting);
        entry.shown = fields.at(2);
        drawn.insert(fields.at(0), entry);
    }
    return drawn;
}

QString TextOf(const ControlDesign& design, const Drawn& drawn, const VerseTable& verses)
{
    static const QString poemMark = QStringLiteral("poem ");
    if (!drawn.shown.startsWith(poemMark)) {
        return *design.caption != '\0' ? QString::fromUtf8(design.caption) : drawn.shown;
    }
    const int poem = drawn.shown.mid(poemMark.size()).toInt();
    if (design.kind == ControlKind::TextBox) {
        return QString::fromStdString(verses.UpperVerses.at(poem));
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (std::string_view(kChoiceBoxNames.at(slot)) == design.name) {
            return QString::fromStdString(std::string(ChoicePrefix.at(slot)) + verses.LowerVerses.at(poem));
        }
    }
    return {};
}

class SameTextWindow final : public QMainWindow {
public:
    SameTextWindow()
    {
        setWindowTitle(QString::fromUtf8(kDrillWindow.caption));
        for (const MenuDesign& design : kDrillWindowMenus) {
            menuBar()->addMenu(QString::fromUtf8(design.menuCaption))->addAction(QString::fromUtf8(design.itemCaption));
        }
        auto* client = new QWidget(this);
        client->setAutoFillBackground(true);
        QPalette back = client->palette();
        back.setColor(QPalette::Window, QColor::fromRgb(kDrillWindow.back));
        client->setPalette(back);
        setCentralWidget(client);

        const QHash<QString, Drawn> drawn = ReadDrawn();
        VerseTable verses;
        verses.LoadVerses();
        const TwipsScale scale = TwipsScale::ForScreen(screen());
        for (const ControlDesign& design : kDrillWindowControls) {
            const Drawn& how = drawn[QString::fromLatin1(design.name)];
            const QString text = TextOf(design, how, verses);
            // Each text is set once its font is: laid out in the default
            // font first, it would be shaped twice, with fallback faces.
            QWidget* control = nullptr;
            switch (design.kind) {
            case ControlKind::Label: {
                auto* label = new QLabel(client);
                label->setFont(how.font);
                label->setText(text);
                control = label;
                break;
            }
            case ControlKind::TextBox:
            case ControlKind::ChoiceBox: {
                auto* box = new QLineEdit(client);
                box->setFont(how.font);
                box->setText(text);
                box->setCursorPosition(0);
                control = box;
                break;
            }
            case ControlKind::Button: {
                auto* button = new QPushButton(client);
                button->setFont(how.font);
                button->setText(text);
                control = button;
                break;
            }
            }
            control->setGeometry(scale.Rect(design.left, design.top, design.width, design.height));
        }
        const QSize clientSize = scale.Size(kDrillWindow.clientWidth, kDrillWindow.clientHeight);
        resize(clientSize.width(), clientSize.height() + menuBar()->sizeHint().height());
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: same_text_window FILE (as same_text_fonts writes it)\n");
        return 2;
    }
    drawnFile = argv[1];
    return StartProgram<SameTextWindow>(argv[0]);
}
