#pragma once

#include <QString>

class QWidget;

// Shows a report kind over the data as it stands, in the modal preview: prepared anew each time.
namespace ReportWindow {
void show(const QString& kind, QWidget* parent);
}
