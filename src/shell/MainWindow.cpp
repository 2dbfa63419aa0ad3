// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindow.h"

#include "AboutDialog.h"
#include "AppTexts.h"
#include "EntryPasswordDialog.h"
#include "HelpWindow.h"
#include "widgets/Artwork.h"
#include "widgets/Dialogs.h"
#include "widgets/PaintedBackground.h"
#include "widgets/WindowFit.h"
#include "data/DataModule.h"
#include "data/DisplayFormats.h"
#include "widgets/UiFonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A bar painted with a vertical gradient.
class GradientBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The gradient runs over the present height, so it is made anew at each painting and fits
        // a bar of any height.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, Artwork::brandLight());
        g.setColorAt(1, Artwork::brandDark());
        p.fillRect(rect(), g);
    }
};

// The left bar's two pictures: the upper one 450 pixels high, the lower one filling the rest.
QPixmap sideBarPicture(const QSize& size)
{
    QPixmap picture(size);
    QPainter p(&picture);
    p.drawPixmap(0, 0, Artwork::sidebar(QSize(size.width(), 450)));
    // At a height of 600 the lower picture gets 150 pixels. At 450 or less nothing remains, and
    // qMax keeps the requested height at 1 instead of zero or negative; that strip then falls
    // outside the pixmap.
    p.drawPixmap(0, 450, Artwork::sidebar(QSize(size.width(), qMax(1, size.height() - 450))));
    return picture;
}

// The work area shows the background picture stretched to its size.
class WorkArea : public QMdiArea {
public:
    using QMdiArea::QMdiArea;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // The picture is made for the size in the event, so it is replaced at every resize. The
        // base class still has to get the event, since it arranges the child windows.
        setBackground(Artwork::background(event->size()));
        QMdiArea::resizeEvent(event);
    }
};

QToolButton* screenButton(QWidget* parent, const char* name, const QString& caption, Artwork::Glyph glyph,
                          int y, const QColor& textColour)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(DisplayFormats::captionText(caption));
    b->setIcon(Artwork::icon(glyph));
    b->setIconSize(QSize(34, 34));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    // The bar has no layout: each button is placed by its y, and the caller has to keep the 74
    // pixel heights from overlapping.
    b->setGeometry(6, y, 127, 74);
    QFont f = UiFonts::ui(9);
    f.setBold(true);
    f.setItalic(true);
    b->setFont(f);
    b->setStyleSheet(QStringLiteral("QToolButton { color: %1; border-radius: 6px; }"
                                    "QToolButton:hover { background: rgba(255,255,255,150); }")
                         .arg(textColour.name()));
    return b;
}

} // namespace

namespace {

bool openWithViewer(const QString& path)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // xdg-open starts even where nothing opens PDFs, and then fails unseen: ask for a viewer first.
    QProcess query;
    // The query prints the default application for PDF files, or nothing when there is none. It
    // runs on the interface thread, so the window waits for it, three seconds at most.
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    // A tool that is not installed, one that takes too long, an error code and an empty answer all
    // count as "no viewer". openForm then offers to save the file instead of opening it.
    if (!query.waitForFinished(3000) || query.exitCode() != 0 ||
        query.readAllStandardOutput().trimmed().isEmpty())
        return false;
#endif
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

MainWindow::MainWindow(const ProgramIdentity& program, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_program(program)
    , m_dialogs(dialogs)
    , m_help(new HelpGuide(this, program.sharedFolder(), dialogs))
    , m_pdfOpener(openWithViewer)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(AppTexts::mainCaption());
    setFont(UiFonts::ui(9));
    resize(960, 534);

    auto* central = new QWidget(this);
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    setCentralWidget(central);

    // The bars are made as children of the main window and fetched again below by object name.
    // Each build call therefore has to come before its lookup, and the names "TopBar" and
    // "LeftBar" must agree in both places. Adding them to the layouts moves them under the central
    // widget.
    buildTopBar();
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    buildLeftBar();
    m_mdi = new WorkArea(central);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    middle->addWidget(findChild<QWidget*>(QStringLiteral("LeftBar")));
    middle->addWidget(m_mdi, 1);
    auto* bottom = new GradientBar(central);
    bottom->setFixedHeight(20);
    rows->addWidget(findChild<QWidget*>(QStringLiteral("TopBar")));
    rows->addLayout(middle, 1);
    rows->addWidget(bottom);
    // Called just this once, because every call installs a further key filter on the application.
    m_help->installKey();
}

void MainWindow::buildTopBar()
{
    auto* bar = new GradientBar(this);
    bar->setObjectName(QStringLiteral("TopBar"));
    bar->setFixedHeight(45);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 6, 0);
    auto* picture = new QLabel(bar);
    picture->setPixmap(Artwork::logo(QSize(213, 44)));
    row->addWidget(picture);
    row->addStretch(1);

    const QString light = QStringLiteral("QToolButton { color: white; border: 1px solid rgba(255,255,255,90);"
                                         " border-radius: 4px; padding: 2px; }"
                                         "QToolButton:hover { background: rgba(255,255,255,50); }");
    // A button of the top bar: light on the blue, its picture beside its text.
    const auto barButton = [bar, &light](const char* name, const QString& text, Artwork::Glyph glyph,
                                         QSize size) {
        // The lambda holds the style text by reference, which is fine because it is used only
        // while this method runs.
        auto* button = new QToolButton(bar);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        button->setIcon(Artwork::icon(glyph, Qt::white));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFixedSize(size);
        button->setStyleSheet(light);
        return button;
    };
    QToolButton* forms = barButton("formsButton", DisplayFormats::captionText(AppTexts::formsButton()),
                                   Artwork::Glyph::Forms, QSize(127, 37));
    // The button has no action of its own: a click opens the menu at once.
    forms->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(forms);
    menu->setObjectName(QStringLiteral("FormsMenu"));
    const QList<std::tuple<const char*, QString, QString>> items{
        {"KTT25SORUABCDE1", AppTexts::form25(), QStringLiteral("form/unv25.pdf")},
        {"KTT100SORUABCDE1", AppTexts::form50(), QStringLiteral("form/unv50.pdf")},
        {"YGS160SORU4BLMABCDE1", AppTexts::form100(), QStringLiteral("form/unv100.pdf")},
    };
    for (const auto& [name, caption, path] : items) {
        QAction* a = menu->addAction(Artwork::icon(Artwork::Glyph::Pdf), caption);
        a->setObjectName(QLatin1String(name));
        // The path is copied into the handler, since the list it comes from is gone when this
        // method returns. openForm puts the shared folder in front of it.
        connect(a, &QAction::triggered, this, [this, path = path] { openForm(path); });
    }
    forms->setMenu(menu);
    row->addWidget(forms);

    QToolButton* help = barButton("helpButton", AppTexts::helpButton(), Artwork::Glyph::Help, QSize(82, 37));
    connect(help, &QToolButton::clicked, this, [this] { m_help->showSection(QString()); });
    row->addWidget(help);

    QToolButton* about = barButton("aboutButton", AppTexts::aboutButton(), Artwork::Glyph::About, QSize(94, 37));
    connect(about, &QToolButton::clicked, this, &MainWindow::openAbout);
    row->addWidget(about);

    // The window flags ask for a title bar without buttons, so minimising has to be offered here.
    auto* minimise = new QToolButton(bar);
    minimise->setObjectName(QStringLiteral("minimiseButton"));
    minimise->setIcon(Artwork::icon(Artwork::Glyph::Minimise, Qt::white));
    minimise->setFixedSize(23, 18);
    minimise->setStyleSheet(light);
    connect(minimise, &QToolButton::clicked, this, &QWidget::showMinimized);
    row->addWidget(minimise, 0, Qt::AlignTop);

    auto* exit = new QToolButton(bar);
    exit->setObjectName(QStringLiteral("exitButton"));
    exit->setText(AppTexts::exitButton());
    exit->setIcon(Artwork::icon(Artwork::Glyph::Exit, Qt::white));
    exit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    exit->setFixedSize(71, 42);
    QFont bold = exit->font();
    bold.setBold(true);
    exit->setFont(bold);
    exit->setStyleSheet(light);
    // Connected to exitProgram and not to close(), because closeEvent refuses any close that did
    // not set m_exiting first.
    connect(exit, &QToolButton::clicked, this, &MainWindow::exitProgram);
    row->addWidget(exit);
}

void MainWindow::buildLeftBar()
{
    auto* bar = new PaintedBackground(&sideBarPicture, this); // the screen buttons stand on it
    bar->setObjectName(QStringLiteral("LeftBar"));
    bar->setFixedWidth(139);
    using Artwork::Glyph;
    // Each button is 74 pixels high, so this one ends at 104 and the next starts at 110. The last
    // runs from 365 to 439, just above the seam of the two background pictures at 450. The order
    // on screen is set by these numbers: reports stand above students.
    auto* b1 = screenButton(bar, "examsButton", AppTexts::examsButton(), Glyph::Exams, 30, Qt::black);
    auto* b2 = screenButton(bar, "readingButton", AppTexts::readingButton(), Glyph::Reading, 110, Qt::black);
    auto* b4 = screenButton(bar, "reportsButton", AppTexts::reportsButton(), Glyph::Reports, 193, Qt::black);
    auto* b3 =
        screenButton(bar, "studentsButton", AppTexts::studentsButton(), Glyph::Students, 280, Qt::black);
    auto* b5 =
        screenButton(bar, "settingsButton", AppTexts::settingsButton(), Glyph::Settings, 365, Qt::white);
    // Added after the style the button already has. The hover rule still wins while the mouse is
    // over it, because a rule with a state is more specific than a plain one.
    b5->setStyleSheet(b5->styleSheet() + QStringLiteral("QToolButton { background: rgba(29,59,110,200); }"));
    b5->setIcon(Artwork::icon(Glyph::Settings, Qt::white));
    connect(b1, &QToolButton::clicked, this, &MainWindow::openExamDefinitions);
    connect(b2, &QToolButton::clicked, this, &MainWindow::openReading);
    connect(b3, &QToolButton::clicked, this, &MainWindow::openStudents);
    connect(b4, &QToolButton::clicked, this, &MainWindow::openReports);
    connect(b5, &QToolButton::clicked, this, &MainWindow::openSettings);
}

namespace {

// Read in both directions by the two functions below. openScreen gives these names to the screens,
// findScreen looks for them and the help topics use them as keys, so a changed name has to be
// changed there as well.
constexpr std::pair<Screen, const char*> screenNames[] = {
    {Screen::ExamDefinitions, "KTTSNVFRM"}, {Screen::Reading, "KTTOkuFrm"}, {Screen::Students, "OgrFrm"},
    {Screen::Reports, "KTTRAPFrm"},         {Screen::Settings, "Ayar"},
};

} // namespace

QString screenName(Screen screen)
{
    for (const auto& [s, name] : screenNames)
        if (s == screen)
            return QLatin1String(name);
    // A screen missing from the table gets an empty name, not an error.
    return {};
}

std::optional<Screen> screenNamed(const QString& objectName)
{
    // The comparison is exact: "ayar" does not find "Ayar" and gives nullopt.
    for (const auto& [s, name] : screenNames)
        if (objectName == QLatin1String(name))
            return s;
    return std::nullopt;
}

void MainWindow::registerScreen(Screen screen, ScreenFactory factory)
{
    // Registering the same screen again replaces its earlier factory.
    m_factories.insert(screen, std::move(factory));
}

QWidget* MainWindow::findScreen(const QString& formName) const
{
    // Child screens sit inside a frame in the work area, so their frames are searched first. A
    // closed frame can stay in the list until it is freed; skipping hidden ones keeps openScreen
    // from bringing back a screen about to be deleted.
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == formName && !sub->isHidden())
            return sub->widget();
    }
    // The reading screen is a window of its own and never appears in the work area's list, so it
    // is found here.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == formName && !w->isHidden()) // a closed screen is hidden until freed
            return w;
    }
    return nullptr;
}

QWidget* MainWindow::openScreen(Screen which)
{
    const QString formName = screenName(which);
    // Reading is the one screen opened as a separate window; all others go into the work area.
    const bool child = which != Screen::Reading;
    // At most one copy of a screen is open: a second request brings the existing one forward and
    // returns it, with whatever it holds.
    if (QWidget* existing = findScreen(formName)) {
        // A child screen's parent is its frame, and it is the frame that must be maximised and
        // activated. For a separate window the cast gives null and the window itself is raised.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(existing->parentWidget())) {
            sub->showMaximized();
            m_mdi->setActiveSubWindow(sub);
        } else {
            existing->show();
            existing->raise();
            existing->activateWindow();
        }
        return existing;
    }
    // A screen without a registered factory yields an empty function; nothing opens and the caller
    // gets null.
    const auto factory = m_factories.value(which);
    if (!factory)
        return nullptr;
    QWidget* screen = factory();
    // Set after the factory has run, so it overrides any name given there; findScreen and the F1
    // lookup both depend on it.
    screen->setObjectName(formName);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    if (!child) {
        screen->show();
        return screen;
    }
    // Child screens bring their own headline and exit button: no frame around them.
    QMdiSubWindow* sub = m_mdi->addSubWindow(screen, Qt::FramelessWindowHint);
    // Frame and screen are each freed on closing, so whichever is closed first, neither is left
    // behind. With the frame as context of the connection below, the handler is not called once
    // the frame is gone.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A screen that closes itself takes its frame with it.
    connect(screen, &QObject::destroyed, sub, [sub] { sub->close(); });
    sub->showMaximized();
    return screen;
}


void MainWindow::setPdfOpener(std::function<bool(const QString&)> opener)
{
    // An empty function brings back the standard viewer, so m_pdfOpener can be called without a
    // test.
    m_pdfOpener = opener ? std::move(opener) : openWithViewer;
}

bool MainWindow::openForm(const QString& relativePath)
{
    // Joined without a separator, so the shared folder must end in one. The result is true when
    // the form was opened or a copy was saved, and false when it is missing, the offer is
    // declined, the save dialog is cancelled or copying fails.
    const QString path = m_program.sharedFolder() + relativePath;
    if (!QFileInfo(path).isFile()) {
        m_dialogs.error(AppTexts::formMissing(QDir::toNativeSeparators(path)));
        return false;
    }
    if (m_pdfOpener(path))
        return true;
    if (!m_dialogs.confirmYesNo(AppTexts::noPdfViewer()))
        return false;
    // Suggests the form's own file name in the home folder, for example unv25.pdf for
    // "form/unv25.pdf".
    const QString target =
        m_dialogs.saveFileName(AppTexts::saveFormCaption(), QDir::home().filePath(QFileInfo(path).fileName()),
                               AppTexts::pdfFilter());
    if (target.isEmpty())
        return false;
    // The save dialog has asked before an existing file is replaced.
    if (QFileInfo(target).absoluteFilePath() != QFileInfo(path).absoluteFilePath())
        QFile::remove(target);
    // QFile::copy never overwrites, which is why an existing target is removed first. If the user
    // picked the shipped form itself, the removal is skipped; the copy then fails because the file
    // exists, the error is shown and the form survives.
    if (!QFile::copy(path, target)) {
        m_dialogs.error(AppTexts::formNotSaved(QDir::toNativeSeparators(target)));
        return false;
    }
    m_dialogs.message(AppTexts::formSaved(QDir::toNativeSeparators(target)));
    return true;
}

AboutDialog* MainWindow::openAbout()
{
    // One About window; pressing the button again brings it to the front.
    if (!m_about) {
        m_about = new AboutDialog(m_program.sharedFolder(), m_program.localVersion(), this);
        m_about->setAttribute(Qt::WA_DeleteOnClose);
        m_about->show();
        // Fitted only when newly made, so pressing the button again leaves a window the user has
        // moved where it is.
        WindowFit::fitIntoScreen(m_about);
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
    return m_about;
}

void MainWindow::exitProgram()
{
    // Must be set before close(), as closeEvent reads it. It is taken back when the close is
    // refused, so that later attempts from elsewhere, such as a window manager's shortcut, are
    // ignored again.
    m_exiting = true;
    if (!close()) { // a screen kept open something typed that its rules do not accept yet
        m_exiting = false;
        return;
    }
    // Another top-level window, such as the reading screen, can still be showing when this one has
    // closed, so the end of the program is asked for explicitly.
    QCoreApplication::quit();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The window can be shown more than once in a run, for example after being hidden; the second
    // flag keeps the password from being asked again.
    if (m_entryRequired && !m_entryAsked) {
        m_entryAsked = true;
        // Put off until the event loop runs again, because exec() starts a loop of its own and
        // would otherwise hold up this show event before it has finished.
        QTimer::singleShot(0, this, &MainWindow::runEntryDialog);
    }
}

void MainWindow::runEntryDialog()
{
    auto* dialog = new EntryPasswordDialog(m_dm, m_dialogs, this);
    dialog->exec();
    // Both answers have to be read before the dialog is deleted.
    m_entryGranted = dialog->granted();
    const bool closeProgram = dialog->closeProgramRequested();
    delete dialog;
    // Sent whether or not entry was granted, and before the program is ended, so listeners learn
    // the outcome in either case.
    emit entryFinished(m_entryGranted);
    if (closeProgram)
        exitProgram();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window has no close box: only "ÇIKIŞ" (or the entry dialog's close) ends the program.
    if (!m_exiting) {
        event->ignore();
        return;
    }
    // Each child screen is asked to close and may refuse, in which case its frame stays visible.
    m_mdi->closeAllSubWindows();
    const QList<QMdiSubWindow*> left = m_mdi->subWindowList();
    // Closed frames may still be listed until they are freed, so a visible frame, not a non-empty
    // list, means a refusal. With three screens of which one refuses, two frames are hidden and
    // one is not: the close is ignored, close() returns false and exitProgram resets its flag.
    if (std::any_of(left.begin(), left.end(), [](const QMdiSubWindow* sub) { return !sub->isHidden(); })) {
        event->ignore();
        return;
    }
    event->accept();
}
