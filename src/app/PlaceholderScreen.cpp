/*
 * Builds a small window with a not-ready message for the given name and a button that closes it,
 * all of it set up in the constructor.
 */
#include "PlaceholderScreen.h"

#include "AppTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString& formName, QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(formName);
    resize(640, 400);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(captionText(AppTexts::screenNotReady(formName)), this);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(14);
    label->setFont(f);
    auto* close = new QPushButton(AppTexts::exitButton(), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Stretch 1 gives the label the spare height, which keeps the button at the bottom.
    layout->addWidget(label, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
}
