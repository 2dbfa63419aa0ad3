#pragma once

#include <QApplication>

// The application object: Turkish locale, the program's font, and the last line of defence that
// turns an error escaping an event handler into a message instead of ending the program.
class VelmoraApplication : public QApplication {
    Q_OBJECT
public:
    VelmoraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
