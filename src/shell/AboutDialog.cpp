// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AboutDialog.h"

#include "AppTexts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Builds the window from top to bottom and reads both text files once, here; a file changed later
// shows up only in a new dialog.
AboutDialog::AboutDialog(const QString& sharedFolder, int localVersion, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(AppTexts::aboutCaption());

    auto* column = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(this);
    const QIcon programIcon = QApplication::windowIcon(); // main() gives the program its icon
    icon->setPixmap(programIcon.pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    // Without a program icon the label is hidden, and the layout then leaves no gap beside the
    // titles.
    icon->setVisible(!programIcon.isNull());
    head->addWidget(icon);
    auto* titles = new QVBoxLayout;
    auto* name = new QLabel(AppTexts::programName(), this);
    name->setObjectName(QStringLiteral("programNameLabel"));
    QFont big = name->font();
    // Scaled from the label's own font, so the name follows the system's text size: 9 points
    // become 14.4.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    name->setFont(big);
    titles->addWidget(name);
    m_version = new QLabel(AppTexts::versionLine(programVersion(), localVersion), this);
    m_version->setObjectName(QStringLiteral("versionLabel"));
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    titles->addWidget(m_version);
    auto* copyright = new QLabel(AppTexts::copyrightLine(), this);
    copyright->setObjectName(QStringLiteral("copyrightLabel"));
    titles->addWidget(copyright);
    head->addLayout(titles, 1);
    column->addLayout(head);

    m_statement = new QLabel(AppTexts::licenceStatement(), this);
    m_statement->setObjectName(QStringLiteral("licenceStatement"));
    m_statement->setWordWrap(true);
    // The statement has an address in angle brackets; as plain text it is shown as written and
    // never taken for markup.
    m_statement->setTextFormat(Qt::PlainText);
    m_statement->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_statement);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("aboutTabs"));
    m_licence = textPane("licenceText", sharedFolder + licencePath());
    m_notices = textPane("noticesText", sharedFolder + noticesPath());
    m_tabs->addTab(m_licence, AppTexts::licenceTab());
    m_tabs->addTab(m_notices, AppTexts::noticesTab());
    // The only stretch in the column: extra height goes to the texts, while the head, statement
    // and button keep theirs.
    column->addWidget(m_tabs, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(AppTexts::aboutClose(), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    // Wide enough for the notices' lines (96 characters) without a horizontal scroll bar.
    const QFontMetrics metrics(m_notices->font());
    // Measured in the pane's fixed-pitch font, with 80 pixels added to the text width. At 8 pixels
    // a character this gives 880; at 5 it would give 580, so the minimum of 640 applies.
    resize(qMax(640, metrics.horizontalAdvance(QString(100, QLatin1Char('m'))) + 80), 640);
}

QString AboutDialog::programVersion()
{
    // VELMORA_VERSION must be defined by the build as a quoted string: QStringLiteral accepts a
    // literal only.
    return QStringLiteral(VELMORA_VERSION);
}

// Creates a read-only pane owned by the dialog and fills it from a UTF-8 file. Failure to open is
// not handled on its own: the pane then stays empty and the check below catches it.
QPlainTextEdit* AboutDialog::textPane(const char* name, const QString& path)
{
    auto* pane = new QPlainTextEdit(this);
    pane->setObjectName(QLatin1String(name));
    pane->setReadOnly(true);
    pane->setLineWrapMode(QPlainTextEdit::NoWrap); // the files are laid out in lines of their own
    pane->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        pane->setPlainText(QString::fromUtf8(file.readAll()));
    // Covers a file that cannot be opened as well as one that is empty or holds only white space;
    // both get the same message. Wrapping is turned on because the message, unlike the files, has
    // long lines.
    if (pane->toPlainText().trimmed().isEmpty()) {
        pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        pane->setPlainText(AppTexts::aboutFileMissing(QDir::toNativeSeparators(path)));
    }
    return pane;
}

QString AboutDialog::versionText() const
{
    return m_version->text();
}

QString AboutDialog::statementText() const
{
    return m_statement->text();
}

// Returns what the pane shows, so for an unreadable file this is the message naming it, not an
// empty string. The same holds for noticesText().
QString AboutDialog::licenceText() const
{
    return m_licence->toPlainText();
}

QString AboutDialog::noticesText() const
{
    return m_notices->toPlainText();
}
