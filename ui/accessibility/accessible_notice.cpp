#include "ui/accessibility/accessible_notice.h"

#include <QAccessible>
#include <QWidget>
#include <QtGlobal>

// Not a child of its owner: flat review and the tree of controls never meet
// it, so it is heard only when it speaks.
class AccessibleNotice::Interface final : public QAccessibleInterface {
public:
    explicit Interface(QWidget& owner)
        : owner_(&owner)
    {
    }

    [[nodiscard]] bool isValid() const override { return !owner_.isNull(); }
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* parent() const override
    {
        return owner_.isNull() ? nullptr : QAccessible::queryAccessibleInterface(owner_.data());
    }
    [[nodiscard]] QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? text_ : QString();
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override { }
    [[nodiscard]] QRect rect() const override { return {}; }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Notification; }
    [[nodiscard]] QAccessible::State state() const override { return {}; }

    QString text_;

private:
    QPointer<QWidget> owner_;
};

AccessibleNotice::AccessibleNotice(QWidget& owner)
    : interface_(new Interface(owner))
{
    QAccessible::registerAccessibleInterface(interface_);
}

AccessibleNotice::~AccessibleNotice()
{
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(interface_));
}

void AccessibleNotice::Say(const QString& text)
{
    interface_->text_ = text;
    if (text.isEmpty()) {
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The message itself goes with the event. A shown notification would be
    // read from the name the screen reader's AT-SPI library cached when it
    // first read the notice: Orca 48 repeats the first text it heard.
    QAccessibleAnnouncementEvent announcement(interface_, text);
    QAccessible::updateAccessibility(&announcement);
#else
    QAccessibleEvent shown(interface_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}
