/*
 * Installs a factory that replaces QLineEdit's accessible interface with VerseBoxAccessible, which
 * exposes the box's text, caret, selection and edits. Queries for the text before, at or after an
 * offset all go through UnitAt and Cut. UnitAt finds the grapheme, word or sentence that holds an
 * offset with QTextBoundaryFinder, stopping at the text's ends, and Cut writes the offsets out and
 * slices the text. Clamped first maps the special offsets -1 and -2.
 */
#include "ui/accessibility/accessible_verse_box.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <utility>

namespace {

// A range of the text, [start, end).
using Range = std::pair<int, int>;

// The unit of the text that holds offset: characters (graphemes), words or
// sentences; the whole line for lines, paragraphs and no boundary. An offset
// at the end of the text holds nothing.
Range UnitAt(const QString& text, QAccessible::TextBoundaryType boundary, int offset)
{
    const int length = int(text.size());
    const bool wholeLine = boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary
        || boundary == QAccessible::NoBoundary;
    // The caret after the last character is still on the line.
    if (offset < 0 || offset > length || length == 0 || (offset == length && !wholeLine)) {
        // {-1, -1} means no unit; for "あい", offset 2 gives this for characters but {0, 2} for
        // lines.
        return {-1, -1};
    }
    // This default is kept for any boundary type the switch does not name.
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    switch (boundary) {
    case QAccessible::CharBoundary:
        type = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::NoBoundary:
        return {0, length}; // one line, no line breaks
    }
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(offset);
    int start = offset;
    // At a boundary the unit starts at offset itself; otherwise it starts at the previous
    // boundary, and -1 there becomes 0 below.
    if (!finder.isAtBoundary()) {
        start = int(finder.toPreviousBoundary());
    }
    // toPreviousBoundary moved the finder, so it is set back before searching forward.
    finder.setPosition(offset);
    // For "あい" and characters, offset 1 is a boundary and the next one is 2, giving {1, 2}.
    int end = int(finder.toNextBoundary());
    // -1 means there is no boundary that way: the text's own end is one.
    return {start < 0 ? 0 : start, end < 0 ? length : end};
}

// Writes both offsets even for no unit, so the caller sees -1, -1 with an empty string.
QString Cut(const QString& text, Range range, int* startOffset, int* endOffset)
{
    *startOffset = range.first;
    *endOffset = range.second;
    return range.first < 0 ? QString() : text.mid(range.first, range.second - range.first);
}

class VerseBoxAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit VerseBoxAccessible(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    // Hands out this object for the text and editable-text interfaces, so screen readers use the
    // overrides below and not Qt's.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value) {
            return Box().text();
        }
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind == QAccessible::Value) {
            Box().setText(text);
        } else {
            QAccessibleWidget::setText(kind, text);
        }
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Read-only and editable are worked out from the box on every call, so they follow
        // setReadOnly at once.
        state.readOnly = Box().isReadOnly();
        state.editable = !Box().isReadOnly();
        state.selectableText = true;
        return state;
    }

    // --- Text ---

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, so only index 0 reports one; any other index
        // gives 0, 0.
        if (selectionIndex == 0 && Box().hasSelectedText()) {
            *startOffset = Box().selectionStart();
            *endOffset = Box().selectionEnd();
        }
    }
    [[nodiscard]] int selectionCount() const override { return Box().hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) {
            Box().deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0) {
            // Qt's setSelection takes a start and a length, so the end offset is turned into a
            // length.
            Box().setSelection(startOffset, endOffset - startOffset);
        }
    }

    [[nodiscard]] int cursorPosition() const override { return Box().cursorPosition(); }
    void setCursorPosition(int position) override { Box().setCursorPosition(position); }

    [[nodiscard]] QString text(int startOffset, int endOffset) const override
    {
        if (startOffset < 0 || startOffset > endOffset) {
            return {};
        }
        return Box().text().mid(startOffset, endOffset - startOffset);
    }

    [[nodiscard]] int characterCount() const override { return int(Box().text().size()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
        int* endOffset) const override
    {
        const QString all = Box().text();
        const Range at = UnitAt(all, boundary, Clamped(offset));
        // For "あい" at offset 1 the unit is {1, 2}, so before is 0 and "あ" is returned. At offset 0
        // before is -1, which yields nothing. At the end (offset 2 or -1) there is no unit, so the
        // text's last unit is used.
        const int before = (at.first < 0 ? int(all.size()) : at.first) - 1;
        return Cut(all, UnitAt(all, boundary, before), startOffset, endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
        int* endOffset) const override
    {
        const QString all = Box().text();
        return Cut(all, UnitAt(all, boundary, Clamped(offset)), startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
        int* endOffset) const override
    {
        const QString all = Box().text();
        const Range at = UnitAt(all, boundary, Clamped(offset));
        // For "あい" at offset 0 the unit is {0, 1}, and the unit at 1, "い", is returned. At the end
        // of the text nothing is returned.
        return Cut(all, at.first < 0 ? at : UnitAt(all, boundary, at.second), startOffset, endOffset);
    }

    // Attributes: none, over one run that is the whole text.
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    [[nodiscard]] QRect characterRect(int offset) const override
    {
        const QString all = Box().text();
        // An offset at the end of the text has no character, so it gets an empty rectangle.
        if (offset < 0 || offset >= all.size()) {
            return {};
        }
        // The box scrolls its text; the caret's rectangle says where the text stands now.
        const QFontMetrics metrics(Box().font());
        const QRect caret = Box().inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // x is measured from the caret. With the caret at 3, the character at 1 stands the width
        // of characters 1 and 2 left of the caret's x.
        const int x = caret.x() + metrics.horizontalAdvance(all.left(offset))
            - metrics.horizontalAdvance(all.left(Box().cursorPosition()));
        const QRect local(x, caret.y(), metrics.horizontalAdvance(all.mid(offset, 1)), caret.height());
        return QRect(Box().mapToGlobal(local.topLeft()), local.size());
    }

    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override
    {
        return Box().cursorPositionAt(Box().mapFromGlobal(point));
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // Moving the caret to the end first and then to the start makes the box scroll to show the
        // range; the caret stays at startIndex.
        Box().setCursorPosition(endIndex);
        Box().setCursorPosition(startIndex);
    }

    // --- Editable text: the user may type into every box. ---

    void deleteText(int startOffset, int endOffset) override
    {
        // Each edit builds the new text and sets it whole with setText.
        Box().setText(Box().text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override { Box().setText(Box().text().insert(offset, text)); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        Box().setText(Box().text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // The static cast holds because the factory builds this interface only for QLineEdit objects.
    [[nodiscard]] QLineEdit& Box() const { return *static_cast<QLineEdit*>(widget()); }

    // AT-SPI asks with -1 for the end of the text and Qt with -2 for the caret.
    [[nodiscard]] int Clamped(int offset) const
    {
        // -2 becomes the caret's position and -1 the character count. For example, for "あい", -1
        // becomes 2.
        if (offset == -2) {
            return cursorPosition();
        }
        return offset == -1 ? characterCount() : offset;
    }
};

QAccessibleInterface* VerseBoxFactory(const QString& className, QObject* object)
{
    // For any other class, or an object that is not a QLineEdit, it returns nullptr, so Qt picks
    // its own interface.
    if (className == QLatin1String("QLineEdit")) {
        if (auto* box = qobject_cast<QLineEdit*>(object)) {
            return new VerseBoxAccessible(box);
        }
    }
    return nullptr;
}

} // namespace

void InstallVerseBoxAccessibility()
{
    // The static's initializer runs once, so the factory is installed on the first call only.
    static const bool installed = [] {
        QAccessible::installFactory(VerseBoxFactory);
        return true;
    }();
    (void)installed;
}
