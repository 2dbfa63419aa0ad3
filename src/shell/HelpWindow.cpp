// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HelpWindow.h"

#include "AppTexts.h"
#include "HelpTopics.h"
#include "MainWindow.h"
#include "widgets/Artwork.h"
#include "widgets/Dialogs.h"
#include "widgets/WindowFit.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// F1 goes to the section of the innermost window or screen around the widget that has the keys.
class HelpKey : public QObject {
public:
    explicit HelpKey(HelpGuide* guide)
        : QObject(guide)
        , m_guide(guide)
    {
    }

protected:
    // Installed on the application, so it sees the events of every object and has to let go of the
    // unrelated ones quickly. Returning true consumes F1 before the widget gets it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Key presses also pass through objects that are not widgets, such as native window
        // handles. Skipping those keeps one press from being handled twice and makes the cast to
        // QWidget below valid.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        QString section;
        // The climb does not stop at window borders: a dialog without a section of its own takes
        // that of its parent. If nothing up to the top has one, the section stays empty and the
        // guide opens at its contents.
        for (auto* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            // The guide's own window has a parent too, so without this stop F1 inside the guide
            // would climb on to that parent and move the reader to its section.
            if (qobject_cast<HelpWindow*>(w))
                return false;
            section = HelpTopics::sectionFor(w->objectName());
            if (!section.isEmpty())
                break;
        }
        m_guide->showSection(section);
        return true;
    }

private:
    HelpGuide* m_guide;
};

// The guide's pictures are screenshots about twice as wide as the page shows them (640 pixels):
// scaled down smoothly once, they stay legible where the page would shrink them pixel by pixel.
class GuideBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override
    {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::ImageResource)
            return resource;
        QImage picture;
        if (resource.typeId() == QMetaType::QByteArray)
            picture.loadFromData(resource.toByteArray());
        const qreal ratio = devicePixelRatioF();
        // Counted in device pixels: at a ratio of 1.5 the limit is 960, so a picture 1280 wide is
        // scaled to 960 and, marked with that ratio, still takes up 640 on the page.
        const int shown = int(pictureWidth * ratio);
        // Data that could not be decoded leaves the picture null and goes back as it came; so does
        // a picture already narrow enough, since scaling would only enlarge it.
        if (picture.isNull() || picture.width() <= shown)
            return resource;
        picture = picture.scaledToWidth(shown, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(ratio);
        return picture;
    }

private:
    static constexpr int pictureWidth = 640; // the width the page gives its pictures
};

QPushButton* toolButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

HelpWindow::HelpWindow(const QString& guidePath, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs)
    , m_guidePath(guidePath)
{
    setObjectName(QStringLiteral("helpWindow"));
    // Closing frees the window. HelpGuide holds it through a QPointer, which then turns null, so
    // the next request builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(AppTexts::helpCaption());
    setWindowIcon(Artwork::icon(Artwork::Glyph::Help));

    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* contents = toolButton(this, "contentsButton", AppTexts::helpContents());
    auto* back = toolButton(this, "backButton", AppTexts::helpBack());
    auto* forward = toolButton(this, "forwardButton", AppTexts::helpForward());
    auto* inBrowser = toolButton(this, "browserButton", AppTexts::helpInBrowser());
    auto* close = toolButton(this, "closeButton", AppTexts::helpClose());
    for (QPushButton* b : {contents, back, forward, inBrowser})
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(close);
    column->addLayout(row);
    m_browser = new GuideBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(true); // addresses outside the guide go to the browser
    column->addWidget(m_browser, 1);

    // There is no history yet; from here on the browser's two signals switch these buttons.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { go(QString()); });
    connect(inBrowser, &QPushButton::clicked, this, &HelpWindow::openInBrowser);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    resize(900, 700);
}

HelpGuide::HelpGuide(QWidget* mainWindow, const QString& sharedFolder, Dialogs& dialogs)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
    , m_sharedFolder(sharedFolder)
    , m_dialogs(dialogs)
{
}

HelpWindow* HelpGuide::showSection(const QString& section)
{
    const QString path = HelpTopics::guidePath(m_sharedFolder);
    // Looked up on each request, before any window is touched, so an already open guide stays as
    // it is when the file is missing.
    if (!QFileInfo(path).isFile()) {
        m_dialogs.error(AppTexts::helpMissing(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    // A dialog that holds the program blocks every window but its own: the guide opens as one of them.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = m_mainWindow;
    QPointer<HelpWindow>& window = m_window;
    // A window opened under another owner would be blocked by the dialog, so it is replaced, not
    // moved. Example: the guide is open over the main window and F1 is pressed in a modal dialog;
    // the delete clears the QPointer, and the code below builds a new window over the dialog.
    if (window && window->parentWidget() != owner)
        delete window.data();
    const bool opened = !window;
    if (opened)
        window = new HelpWindow(path, m_dialogs, owner);
    window->go(section);
    window->show();
    // Only a new window is fitted; one already open keeps the size and place the user gave it.
    if (opened)
        WindowFit::fitIntoScreen(window);
    window->raise();
    window->activateWindow();
    return window;
}

void HelpGuide::installKey()
{
    // The filter belongs to this guide and goes with it; Qt drops a destroyed filter from the
    // application. Each call would add another filter, so one call per guide is enough.
    qApp->installEventFilter(new HelpKey(this));
}

QString HelpWindow::section() const
{
    // Read from the browser's present address, so it follows links clicked inside the page, not
    // just the section last asked for.
    return m_browser->source().fragment();
}

void HelpWindow::go(const QString& section)
{
    QUrl url = QUrl::fromLocalFile(m_guidePath);
    if (!section.isEmpty())
        url.setFragment(section);
    m_browser->setSource(url); // the page is read once; a new section only scrolls
    // Without a section there is no anchor to scroll to, so the page is taken to its top here.
    if (section.isEmpty())
        m_browser->verticalScrollBar()->setValue(0);
}

void HelpWindow::openInBrowser()
{
    QUrl url = QUrl::fromLocalFile(m_guidePath);
    // The system browser opens at the place being read now, which may differ from where this
    // window was first opened.
    url.setFragment(section());
    if (!QDesktopServices::openUrl(url))
        m_dialogs.error(AppTexts::helpNoBrowser());
}
