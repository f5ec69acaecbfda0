// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

#include "AccessibleRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMessageBox>
#include <QWidget>

namespace {

// Set on the containers exposed as groups. A property rather than a class of their own, so that
// the form description keeps plain widgets.
constexpr char GroupProperty[] = "quenzalAccessibleGroup";

// An information box is a dialog, an error box an alert; both say that they are modal, which
// Qt's own interface leaves out.
class MessageBoxInterface final : public QAccessibleWidget
{
public:
    explicit MessageBoxInterface(QMessageBox* box) : QAccessibleWidget(box, QAccessible::Dialog) {}

    QAccessible::Role role() const override
    {
        const auto* box = static_cast<const QMessageBox*>(widget());
        return box->icon() == QMessageBox::Critical ? QAccessible::AlertMessage
                                                    : QAccessible::Dialog;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = widget()->isModal();
        return state;
    }
};

QAccessibleInterface* CreateInterface(const QString& className, QObject* object)
{
    if (className == u"QMessageBox") {
        auto* box = qobject_cast<QMessageBox*>(object);
        if (box != nullptr)
            return new MessageBoxInterface(box);
    } else if (className == u"QWidget" && object->property(GroupProperty).toBool()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    }
    return nullptr;
}

} // namespace

namespace AccessibleRoles {

void Install()
{
    QAccessible::installFactory(CreateInterface);
}

void ExposeAsGroup(QWidget* container)
{
    Install();
    container->setProperty(GroupProperty, true);
    // An interface made before the mark (an assistive client may have asked early) is dropped,
    // so that the next query makes the group.
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(container);
    if (existing != nullptr && existing->role() != QAccessible::Grouping)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

} // namespace AccessibleRoles
