// Tells the same-text window (same_text_window.cpp) how the drill draws its
// first question: one line a control of the drill window's design, with its
// name, the font its text is drawn in (QFont::toString) and what it shows
// beyond its designed caption: "poem N" for a text box showing poem N's
// verse, the text itself for a label the design leaves empty. Run as the
// drill runs (platform, dpi, faces, the fixed clock), and never measured.

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <string>

#include "engine/drill_texts.h"
#include "engine/verse_table.h"
#include "platform/program.h"
#include "ui/bekira.h"
#include "ui/caption_label.h"
#include "ui/drill_window_design.h"

namespace {

// The poem whose verse a box shows, its choice prefix before it.
int PoemShown(const QString& text, const VerseTable& verses)
{
    for (int poem = 1; poem <= kPoemCount; ++poem) {
        if (text == QString::fromStdString(verses.UpperVerses.at(poem))) {
            return poem;
        }
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            if (text == QString::fromStdString(std::string(ChoicePrefix.at(slot)) + verses.LowerVerses.at(poem))) {
                return poem;
            }
        }
    }
    return 0;
}

} // namespace

int main(int /*argc*/, char* argv[])
{
    const ProgramFrame frame(argv[0]);
    const BEKIRA window;
    VerseTable verses;
    verses.LoadVerses();
    for (const ControlDesign& design : kDrillWindowControls) {
        const auto* control = window.findChild<const QWidget*>(QString::fromLatin1(design.name));
        if (control == nullptr) {
            std::fprintf(stderr, "the drill window has no %s\n", design.name);
            return 1;
        }
        QFont font = control->font();
        QString shown;
        if (const auto* caption = qobject_cast<const CaptionLabel*>(control)) {
            font = caption->DrawnFont();
        }
        if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
            shown = QStringLiteral("poem %1").arg(PoemShown(box->text(), verses));
        } else if (const auto* label = qobject_cast<const QLabel*>(control); label != nullptr && *design.caption == '\0') {
            shown = label->text();
        }
        std::printf("%s\t%s\t%s\n", design.name, qPrintable(font.toString()), qPrintable(shown));
    }
    return 0;
}
