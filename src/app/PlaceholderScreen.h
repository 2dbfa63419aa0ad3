#pragma once

#include <QWidget>

// Stands in for a screen that is not built yet, so that every toolbar button opens something.
class PlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderScreen(const QString& formName, QWidget* parent = nullptr);
};
