#pragma once

#include "host/Skin.h"

#include <QAction>

// The icon is the name of one of the skin's pictures, or empty.
inline QAction* makeAction(QObject* parent, const QString& name, const QString& text, const QString& icon = {},
                           const QKeySequence& shortcut = {})
{
    auto* action = new QAction(icon.isEmpty() ? QIcon() : Skin::icon(icon), text, parent);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}
