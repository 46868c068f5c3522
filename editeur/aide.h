#pragma once

#include <QList>
#include <QString>

class QMenu;

namespace zelvik::editeur {

// The help page (F1): how to make a level, then the shortcuts read from the menus themselves,
// so that the page always says what the window does, then the mouse's and the grid's keys.
QString PageAide(const QList<QMenu*>& menus);

} // namespace zelvik::editeur
