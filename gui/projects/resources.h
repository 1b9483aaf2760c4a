// What the page and the picture windows of this room share: their pictures
// (projects.qrc) and the faces of their texts.
#pragma once

#include <QFont>
#include <QString>

namespace projects {

// Registers the pictures, for the application object and for tests that make
// a page or window on its own; safe to call any number of times.
void initResources();

// The designed face at a size in pixels; fontconfig puts the nearest
// installed face in its place where it is missing.
QFont font(int pixelSize, bool bold, const QString &family = QStringLiteral("Tahoma"));

} // namespace projects
