// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingsScreen.h"

#include "logic/settings/SettingsRecord.h"
#include "SettingsTexts.h"
#include "widgets/Artwork.h"
#include "widgets/Dialogs.h"
#include "widgets/FieldBinding.h"
#include "widgets/LookupBox.h"
#include "widgets/PaintedBackground.h"
#include "widgets/PhotoView.h"
#include "widgets/ScreenHeadline.h"
#include "data/BackupFolder.h"
#include "data/BackupSummary.h"
#include "data/DataModule.h"
#include "data/Fields.h"
#include "data/DatabaseBackup.h"
#include "data/JpegBlob.h"
#include "data/RunningRestore.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The values travel to boundEdit as a plain int. Upper and Lower each switch on one case rule of
// the field binding; AsTyped matches neither branch there, so the text keeps the letters as they
// were typed.
enum LetterCase { AsTyped, Upper, Lower };

QToolButton* smallButton(QWidget* parent, const char* name, const QString& caption, Artwork::Glyph glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setIcon(Artwork::icon(glyph));
    b->setIconSize(QSize(18, 18));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// The order here matters. The record is opened for editing first, because the widgets built
// afterwards read it as soon as they are made. The district row and the password hint come next,
// since they need those widgets, and the leave guard is set last, because saveSettings uses the
// password box.
SettingsScreen::SettingsScreen(DataModule* dm, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
    , m_dm(dm)
    , m_settings(dm->newTable(u"Ayar", this))
    , m_cities(dm->newTable(u"ilkod", this))
{
    setObjectName(QStringLiteral("Ayar"));
    setWindowTitle(SettingsTexts::headline());
    // A focused text box turns light blue.
    setStyleSheet(QStringLiteral("QLineEdit:focus { background: rgb(159, 159, 255); }"));
    SettingsRecord::openForEditing(m_settings);
    m_dm->cityList->open();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeadline());
    column->addWidget(buildBody(), 1);
    // Without a stored province there is nothing to choose districts from, so the label and box
    // stay hidden until provinceClosedUp shows them.
    showDistricts(!m_provinceBox->value().isEmpty());
    updatePasswordHint();
    // Whatever moves the screen's record (a restore reading the file anew) writes it as closing would.
    m_settings->setLeaveGuard(this, [this] { return saveSettings(); });
}

// The leave guard is taken off before anything else, because its lambda calls saveSettings on this
// screen. With the guard still in place, a move of the record during teardown could call back into
// a screen that is going away.
SettingsScreen::~SettingsScreen()
{
    m_settings->setLeaveGuard(nullptr, {});
    // Closing wrote the record; a record still open here is one the program is ending with.
    if (m_settings->isEditing())
        m_settings->cancel();
}

QWidget* SettingsScreen::buildHeadline()
{
    auto* bar = new ScreenHeadline(SettingsTexts::headline(), QString(), this);
    bar->exitButton()->setToolTip(SettingsTexts::closeHint()); // the close picture at the top right corner
    connect(bar->exitButton(), &QToolButton::clicked, this, &SettingsScreen::closeScreen);
    return bar;
}

// Makes a line edit tied to one field of the settings record. It has no parent yet, so the caller
// must put it into a layout, which gives it one. The letter case is one of the LetterCase values,
// passed as int.
QLineEdit* SettingsScreen::boundEdit(const char* name, const QString& field, int letterCase)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    auto* binding = new FieldBinding(edit, m_settings, field);
    binding->setEditOnType(true);
    if (letterCase == Upper)
        binding->setUpperCase(true);
    else if (letterCase == Lower)
        binding->setLowerCase(true);
    // Sends key presses through this screen's eventFilter, where Enter moves to the next field.
    edit->installEventFilter(this);
    return edit;
}

// A drop-down list that stores the chosen name in a field of the settings record: a name of the
// list in its own spelling, or nothing; anything else typed is put back to what is stored.
LookupBox* SettingsScreen::boundLookup(const char* name, Dataset* list, const QString& listField,
                                       const QString& field)
{
    auto* box = new LookupBox(list, listField);
    box->setObjectName(QLatin1String(name));
    const QString fieldName = field;
    // Copies the stored name into the box, or an empty one when the table is closed or has no
    // current row. A box that has the focus is left alone, so a change of the record's state
    // cannot overwrite what the user is in the middle of typing.
    const auto load = [this, box, fieldName] {
        DataTable* settings = m_settings;
        const QString stored =
            settings->isOpen() && settings->recNo() >= 0 ? settings->text(fieldName) : QString();
        if (box->value() != stored && !box->hasFocus())
            box->setValue(stored);
    };
    // The box is the context object of both connections, so they end when it is destroyed. The
    // load function therefore never runs with a dangling box.
    connect(m_settings, &Dataset::currentRowChanged, box, load);
    connect(m_settings, &Dataset::stateChanged, box, load);
    // If the list holds "Ankara" and listedName finds it for a typed "ankara", the box is
    // corrected to "Ankara" and that spelling is stored. Text that matches no name puts the stored
    // value back. Blank text passes the first test, because only non-blank text is rejected, and
    // so clears the field.
    connect(box, &LookupBox::committed, this, [this, box, field](const QString& text) {
        const QString listed = box->listedName(text);
        const QString stored = m_settings->text(field);
        if (!text.trimmed().isEmpty() && listed.isEmpty()) {
            box->setValue(stored);
            return;
        }
        if (box->value() != listed)
            box->setValue(listed);
        // An unchanged name is not written, since writeField would put the record into editing for
        // nothing.
        if (listed != stored)
            writeField(field, listed);
    });
    load();
    return box;
}

// Builds the page from its boxes first and wires them afterwards: the tab order, the check box and
// the province handler all need widgets that the build methods create.
QWidget* SettingsScreen::buildBody()
{
    auto* page = new PaintedBackground(&Artwork::background, this);
    page->setObjectName(QStringLiteral("SettingsPage"));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(18, 14, 18, 14);
    auto* panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("FormPanel"));
    panel->setStyleSheet(
        QStringLiteral("#FormPanel { background: rgba(255,255,255,220); border: 1px solid #b9cdea;"
                       " border-radius: 8px; }"
                       " QGroupBox { font-weight: bold; color: #1d3b6e; }"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(18);

    grid->addWidget(buildPersonalBox(panel), 0, 0, 1, 2);
    grid->addWidget(buildProfessionalBox(panel), 1, 0);
    grid->addWidget(buildLogoArea(panel), 1, 1, Qt::AlignTop | Qt::AlignLeft);
    // The free texts start hidden. The grid gives a hidden widget no room, so the backup box moves
    // up beneath the professional details until F8 shows them.
    grid->addWidget(buildFreeTexts(panel), 2, 0, 1, 2);
    grid->addWidget(buildBackupBox(panel), 3, 0, 1, 2);

    outer->addWidget(panel, 0, Qt::AlignLeft | Qt::AlignTop);
    outer->addStretch(1);

    // The fields in the order Tab goes through them.
    const char* order[] = {"nameEdit",  "addressEdit",    "provinceBox", "districtBox",
                           "phoneEdit", "mobileEdit",     "emailEdit",   "schoolEdit",
                           "branchBox", "groupHeadCheck", "passwordEdit"};
    // Each name is linked to the one after it, so the 11 names give 10 pairs and the loop stops
    // before reading past the end. The names must match the object names given in the build
    // methods, as findChild returns null for one it cannot find. The password comes last, although
    // it stands beside the name.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(panel->findChild<QWidget*>(QLatin1String(order[i])),
                    panel->findChild<QWidget*>(QLatin1String(order[i + 1])));

    // Setting the check mark from the record would emit toggled, which writes the field and starts
    // an edit, so signals are blocked while it happens. Only the exact text "True" ticks the box;
    // "False", an empty field or a missing row leaves it clear.
    const auto loadCheck = [this] {
        const QSignalBlocker quiet(m_groupHeadCheck);
        m_groupHeadCheck->setChecked(m_settings->recNo() >= 0 &&
                                     m_settings->text(Fields::Settings::groupHead) == QLatin1String("True"));
    };
    connect(m_settings, &Dataset::currentRowChanged, m_groupHeadCheck, loadCheck);
    connect(m_settings, &Dataset::stateChanged, m_groupHeadCheck, loadCheck);
    loadCheck();
    // Stores the same two texts that loadCheck compares with, so both places must change together.
    connect(m_groupHeadCheck, &QCheckBox::toggled, this, [this](bool on) {
        writeField(Fields::Settings::groupHead, on ? QStringLiteral("True") : QStringLiteral("False"));
    });
    // This comes on top of the committed handler from boundLookup: that one stores the name, while
    // this one also prepares the district list for it.
    connect(m_provinceBox, &LookupBox::closedUp, this, &SettingsScreen::provinceClosedUp);
    connect(m_removePasswordButton, &QToolButton::clicked, this, &SettingsScreen::removePassword);
    return page;
}

// Personal details; the password stands to the right of the name.
QGroupBox* SettingsScreen::buildPersonalBox(QWidget* panel)
{
    auto* personal = new QGroupBox(SettingsTexts::personalHeading(), panel);
    auto* form = new QGridLayout(personal);
    // Kept as a member because eventFilter compares the watched object with it to accept F8.
    m_nameEdit = boundEdit("nameEdit", Fields::Settings::teacher, Upper);
    QLineEdit* address = boundEdit("addressEdit", Fields::Settings::address, Upper);
    m_provinceBox =
        boundLookup("provinceBox", m_dm->cityList, Fields::CityList::province, Fields::Settings::province);
    // Shows every province name once and in order, even where the list has several rows for it.
    m_provinceBox->setSortedDistinct(true);
    // The districts come from this screen's own table, which provinceClosedUp narrows to the
    // chosen province. The province box reads the module's city list instead, so that filter does
    // not shorten the choice of provinces.
    m_districtBox =
        boundLookup("districtBox", m_cities, Fields::Cities::district, Fields::Settings::district);
    m_districtLabel = fieldLabel(SettingsTexts::districtLabel(), personal);
    m_districtLabel->setObjectName(QStringLiteral("districtLabel"));
    QLineEdit* phone = boundEdit("phoneEdit", Fields::Settings::phone, Upper);
    QLineEdit* mobile = boundEdit("mobileEdit", Fields::Settings::mobile, Upper);
    QLineEdit* email = boundEdit("emailEdit", Fields::Settings::email, Lower);
    form->addWidget(fieldLabel(SettingsTexts::nameLabel(), personal), 0, 0);
    form->addWidget(m_nameEdit, 0, 1);
    form->addWidget(fieldLabel(SettingsTexts::addressLabel(), personal), 1, 0);
    form->addWidget(address, 1, 1, 1, 4);
    form->addWidget(fieldLabel(SettingsTexts::provinceLabel(), personal), 2, 0);
    form->addWidget(m_provinceBox, 2, 1);
    form->addWidget(m_districtLabel, 3, 0);
    form->addWidget(m_districtBox, 3, 1);
    form->addWidget(fieldLabel(SettingsTexts::phoneLabel(), personal), 4, 0);
    form->addWidget(phone, 4, 1);
    form->addWidget(fieldLabel(SettingsTexts::mobileLabel(), personal), 5, 0);
    form->addWidget(mobile, 5, 1);
    form->addWidget(fieldLabel(SettingsTexts::emailLabel(), personal), 6, 0);
    form->addWidget(email, 6, 1, 1, 2);

    // The password box is not bound to a field and is not filled from the record. What is typed
    // stays here until saveSettings hands it to SettingsRecord::save, and the hint below tells
    // whether a password is stored.
    m_passwordEdit = new QLineEdit(personal);
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setValidator(new UpperCaseValidator(m_passwordEdit));
    // Longer input is cut: pasting 60 characters into the empty box keeps the first 50.
    m_passwordEdit->setMaxLength(50);
    // Installed by hand because this box does not come from boundEdit; F8 and Enter depend on it.
    m_passwordEdit->installEventFilter(this);
    m_removePasswordButton = smallButton(personal, "removePasswordButton",
                                         SettingsTexts::removePasswordButton(), Artwork::Glyph::Delete);
    m_passwordHint = new QLabel(personal);
    m_passwordHint->setObjectName(QStringLiteral("passwordHint"));
    m_passwordHint->setStyleSheet(QStringLiteral("color: #5a6f8f; font-size: 8pt;"));
    form->addWidget(fieldLabel(SettingsTexts::passwordLabel(), personal), 0, 2);
    form->addWidget(m_passwordEdit, 0, 3);
    form->addWidget(m_removePasswordButton, 0, 4);
    form->addWidget(m_passwordHint, 2, 2, 1, 3, Qt::AlignTop);
    form->setColumnMinimumWidth(1, 240);
    form->setColumnStretch(1, 1);
    m_passwordEdit->setFixedWidth(160);
    for (QWidget* w : {static_cast<QWidget*>(m_provinceBox), static_cast<QWidget*>(m_districtBox)})
        w->setMinimumWidth(200);
    address->setMinimumWidth(480);

    return personal;
}

// Professional details.
QGroupBox* SettingsScreen::buildProfessionalBox(QWidget* panel)
{
    auto* professional = new QGroupBox(SettingsTexts::professionalHeading(), panel);
    auto* work = new QGridLayout(professional);
    QLineEdit* school = boundEdit("schoolEdit", Fields::Settings::school, Upper);
    m_branchBox = boundLookup("branchBox", m_dm->branches, Fields::Branches::name, Fields::Settings::branch);
    m_groupHeadCheck = new QCheckBox(SettingsTexts::groupHeadCheck(), professional);
    m_groupHeadCheck->setObjectName(QStringLiteral("groupHeadCheck"));
    work->addWidget(fieldLabel(SettingsTexts::schoolLabel(), professional), 0, 0);
    work->addWidget(school, 0, 1);
    work->addWidget(fieldLabel(SettingsTexts::branchLabel(), professional), 1, 0);
    work->addWidget(m_branchBox, 1, 1);
    work->addWidget(m_groupHeadCheck, 2, 1);
    work->setColumnStretch(1, 1);
    school->setMinimumWidth(360);

    return professional;
}

// The logo, with its two buttons under the picture's ends.
QWidget* SettingsScreen::buildLogoArea(QWidget* panel)
{
    auto* logoArea = new QWidget(panel);
    auto* logoColumn = new QGridLayout(logoArea);
    logoColumn->setContentsMargins(0, 8, 0, 0);
    auto* logoLabel = new QLabel(SettingsTexts::logoLabel(), logoArea);
    logoLabel->setStyleSheet(QStringLiteral("font-weight: bold; color: #1d3b6e;"));
    m_logoView = new PhotoView(logoArea);
    m_logoView->setObjectName(QStringLiteral("logoView"));
    m_logoView->setFixedSize(212, 68);
    m_logoView->setEmptyText(SettingsTexts::noLogo());
    m_logoView->setStyleSheet(QStringLiteral("background: white;"));
    // The view is bound to the logo field, so loadLogo and removeLogo only write that field and do
    // not touch the view.
    m_logoView->bindTo(m_settings, Fields::Settings::logo);
    auto* loadLogo =
        smallButton(logoArea, "loadLogoButton", SettingsTexts::loadLogoButton(), Artwork::Glyph::Photo);
    auto* removeLogo =
        smallButton(logoArea, "removeLogoButton", SettingsTexts::removeLogoButton(), Artwork::Glyph::Delete);
    logoColumn->addWidget(logoLabel, 0, 0, 1, 2);
    logoColumn->addWidget(m_logoView, 1, 0, 1, 2);
    logoColumn->addWidget(loadLogo, 2, 0, Qt::AlignLeft);
    logoColumn->addWidget(removeLogo, 2, 1, Qt::AlignRight);

    connect(loadLogo, &QToolButton::clicked, this, &SettingsScreen::loadLogo);
    connect(removeLogo, &QToolButton::clicked, this, &SettingsScreen::removeLogo);
    return logoArea;
}

// Free texts, shown and hidden by F8.
QWidget* SettingsScreen::buildFreeTexts(QWidget* panel)
{
    m_hiddenPanel = new QGroupBox(panel);
    m_hiddenPanel->setObjectName(QStringLiteral("hiddenPanel"));
    auto* texts = new QGridLayout(m_hiddenPanel);
    // The second text of each pair serves twice: as the field name in the settings record and as
    // the base of the object name.
    const QList<QPair<QString, const char*>> freeTexts{{SettingsTexts::ktt1Label(), "KTT1"},
                                                       {SettingsTexts::ktt2Label(), "KTT2"},
                                                       {SettingsTexts::sbs1Label(), "SBS1"},
                                                       {SettingsTexts::sbs2Label(), "SBS2"}};
    for (int i = 0; i < freeTexts.size(); ++i) {
        // "KTT1" becomes "ktt1Edit". The byte array is kept in a variable so that the pointer
        // passed to boundEdit stays valid during the call.
        const QByteArray objectName = QByteArray(freeTexts[i].second).toLower() + "Edit";
        texts->addWidget(fieldLabel(freeTexts[i].first, m_hiddenPanel), i, 0);
        texts->addWidget(boundEdit(objectName.constData(), freeTexts[i].second, AsTyped), i, 1);
    }
    m_hiddenPanel->hide();
    return m_hiddenPanel;
}

QWidget* SettingsScreen::buildBackupBox(QWidget* parent)
{
    auto* box = new QGroupBox(SettingsTexts::backupHeading(), parent);
    box->setObjectName(QStringLiteral("backupBox"));
    auto* rows = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    auto* backUp = smallButton(box, "backupButton", SettingsTexts::backupButton(), Artwork::Glyph::Save);
    auto* restore = smallButton(box, "restoreButton", SettingsTexts::restoreButton(), Artwork::Glyph::Forms);
    auto* hint = new QLabel(SettingsTexts::backupHint(), box);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #5a6f8f; font-size: 8pt;"));
    row->addWidget(backUp);
    row->addWidget(restore);
    row->addWidget(hint, 1);
    connect(backUp, &QToolButton::clicked, this, &SettingsScreen::backUpToFolder);
    connect(restore, &QToolButton::clicked, this, &SettingsScreen::restoreFromBackup);

    // Where the data is: the Data folder beside the program or the user's own, or the server.
    auto* whereRow = new QHBoxLayout;
    rows->addLayout(whereRow);
    auto* where = new QLabel(box);
    where->setObjectName(QStringLiteral("dataFolderLabel"));
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    where->setWordWrap(true);
    auto* open = smallButton(box, "openDataFolderButton", SettingsTexts::openDataFolderButton(),
                             Artwork::Glyph::Forms);
    // With a server there is no local folder to show, so the label describes the server instead.
    // The button is disabled here because openDataFolder does not check for a server itself.
    if (m_dm->isServer()) {
        where->setText(SettingsTexts::dataOnServer(m_dm->server()->description()));
        open->setEnabled(false);
    } else {
        where->setText(SettingsTexts::dataFolder(QDir::toNativeSeparators(dataFolder())));
    }
    whereRow->addWidget(where, 1);
    whereRow->addWidget(open);
    connect(open, &QToolButton::clicked, this, &SettingsScreen::openDataFolder);
    return box;
}

// Sees the events of the edits made by boundEdit and of the password box. A handled key returns
// true, which keeps it from the edit itself; everything else goes on to QWidget.
bool SettingsScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // F8 works only while the name or the password box has the focus.
        if (key == Qt::Key_F8 && (watched == m_nameEdit || watched == m_passwordEdit)) {
            toggleHiddenPanel();
            return true;
        }
        // Enter acts like Tab and follows the order set in buildBody.
        if (qobject_cast<QLineEdit*>(watched) && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsScreen::showDistricts(bool shown)
{
    m_districtLabel->setVisible(shown);
    m_districtBox->setVisible(shown);
}

// Reads the record, not the password box, so it has to be called again after each step that may
// change the stored password: saving, removing and restoring.
void SettingsScreen::updatePasswordHint()
{
    const bool has = SettingsRecord::hasPassword(m_settings);
    m_passwordHint->setText(has ? SettingsTexts::passwordSetHint() : SettingsTexts::noPasswordHint());
    m_removePasswordButton->setEnabled(has);
}

// Starts an edit if none is open, then sets the value in the record being edited. If the edit
// cannot be started, the value is not set and the caller is not told.
void SettingsScreen::writeField(const QString& field, const QVariant& value)
{
    DataTable* settings = m_settings;
    if (settings->isEditing() || settings->edit())
        settings->setValue(field, value);
}

// Runs when the province list closes. A listed name is stored, the districts are narrowed to it,
// and the district list opens at once so the user can go on choosing. A name that is not listed
// brings a message and leaves the record and the districts as they were.
void SettingsScreen::provinceClosedUp(const QString& province)
{
    const QString listed = m_provinceBox->listedName(province);
    if (listed.isEmpty()) {
        m_dialogs.message(SettingsTexts::chooseProvince());
        return;
    }
    // When the chosen province is already the stored one, neither field is written, so the stored
    // district is kept.
    if (listed != m_settings->text(Fields::Settings::province)) {
        writeField(Fields::Settings::province, listed);
        writeField(Fields::Settings::district, QString()); // a district of the former province
    }
    // The filter of an earlier choice is lifted before the one for the new province is set.
    m_cities->setFiltered(false);
    m_cities->filterBy(Fields::Cities::province, listed);
    // Comes before the focus and the popup, which need a visible box.
    showDistricts(true);
    m_districtBox->setFocus();
    m_districtBox->showPopup();
}

void SettingsScreen::toggleHiddenPanel()
{
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while a
    // parent is not showing, and the toggle would then go the wrong way.
    m_hiddenPanel->setVisible(m_hiddenPanel->isHidden());
}

// The picture goes into the record as JPEG data, through the same writeField path as the other
// fields. Cancelling the file dialog gives an empty path and changes nothing.
void SettingsScreen::loadLogo()
{
    const QString path = m_dialogs.openFileName(SettingsTexts::logoDialogCaption(), QString(),
                                                SettingsTexts::allFilesFilter());
    if (path.isEmpty())
        return;
    // A file that is not a picture is dropped without a message.
    const std::optional<QByteArray> jpeg = JpegBlob::keepOrConvert(path);
    if (jpeg)
        writeField(Fields::Settings::logo, *jpeg);
}

void SettingsScreen::removeLogo()
{
    // An invalid QVariant stands for no value, as opposed to empty picture data.
    writeField(Fields::Settings::logo, QVariant());
}

void SettingsScreen::removePassword()
{
    if (!m_dialogs.confirmYesNo(SettingsTexts::confirmRemovePassword()))
        return;
    // Cleared first, so that text still standing in the box is not stored as a new password by the
    // next save.
    m_passwordEdit->clear();
    SettingsRecord::removePassword(m_settings);
    updatePasswordHint();
    // Has the module's row read again now, without waiting for the next save.
    shareStoredRecord();
}

// The folder is asked for before saving, so cancelling the dialog leaves the record unwritten. A
// failed save also ends the backup, before any file is copied.
void SettingsScreen::backUpToFolder()
{
    if (m_dm->isServer()) { // the school's server is backed up where it runs, not from a station
        m_dialogs.message(SettingsTexts::backupOnServer());
        return;
    }
    const QString folder = m_dialogs.folderName(SettingsTexts::backupFolderCaption(), QString());
    if (folder.isEmpty() || !saveSettings()) // the copy holds the settings as shown
        return;
    const QString target = BackupFolder::freePath(folder, QDateTime::currentDateTime());
    const DatabaseBackup::Result copied = DatabaseBackup::copy(m_dm->currentDatabasePath(), target);
    if (copied.ok)
        m_dialogs.ask(Dialogs::Icon::Information, SettingsTexts::backedUp(target), Dialogs::Button::Ok);
    else
        m_dialogs.error(SettingsTexts::backupFailed(folder, copied.error));
}

QString SettingsScreen::dataFolder() const
{
    // Drops the file name from the database path: "C:/School/Data/exams.db" gives
    // "C:/School/Data".
    return QFileInfo(m_dm->currentDatabasePath()).absolutePath();
}

void SettingsScreen::openDataFolder()
{
    // fromLocalFile builds a proper file URL. Parsed as a plain URL, the "C:" of a Windows path
    // would be taken for the scheme.
    QDesktopServices::openUrl(QUrl::fromLocalFile(dataFolder()));
}

// Nothing is changed until the file has been read as a backup, the user has confirmed and the
// current settings are saved. After that the outcome is reported only once the screen is tied to
// the record again, whether the restore worked or not.
void SettingsScreen::restoreFromBackup()
{
    if (m_dm->isServer()) {
        m_dialogs.message(SettingsTexts::backupOnServer());
        return;
    }
    const QString path = m_dialogs.openFileName(SettingsTexts::restoreFileCaption(),
                                                BackupFolder(m_dm->currentDatabasePath()).path(),
                                                SettingsTexts::backupFilesFilter());
    if (path.isEmpty())
        return;
    // Read before the question, because the confirmation shows when the backup was taken and how
    // many exams, students and results it holds.
    const BackupSummary::Summary summary = BackupSummary::read(path);
    if (!summary.ok) {
        m_dialogs.error(SettingsTexts::notABackup(path, summary.error));
        return;
    }
    if (!m_dialogs.confirmYesNo(SettingsTexts::confirmRestore(path, summary.taken, summary.exams,
                                                              summary.students, summary.results)))
        return;
    // A read-only database cannot take the settings, so saving is skipped there and the restore
    // may still go on. Otherwise a failed save stops the restore.
    if (!m_dm->isReadOnly() && !saveSettings())
        return;
    const RunningRestore::Result restored =
        RunningRestore::restore(*m_dm, path, QDateTime::currentDateTime());
    // The settings record of whichever file is open now goes back into editing.
    if (m_settings->isOpen() && !m_dm->isReadOnly())
        SettingsRecord::openForEditing(m_settings);
    // A password typed before the restore must not end up in the restored record, and the hint has
    // to describe the record that is open now.
    m_passwordEdit->clear();
    updatePasswordHint();
    // There are three outcomes: a failure with its error, a success that kept the damaged file
    // under another name, and an ordinary success that names the copy made before the restore.
    if (!restored.ok)
        m_dialogs.error(SettingsTexts::restoreFailed(restored.error));
    else if (!restored.keptAs.isEmpty())
        m_dialogs.ask(Dialogs::Icon::Information, SettingsTexts::restoredKeepingDamaged(restored.keptAs),
                      Dialogs::Button::Ok);
    else
        m_dialogs.ask(Dialogs::Icon::Information, SettingsTexts::restoredFromBackup(restored.preRestoreCopy),
                      Dialogs::Button::Ok);
}

// Writes the record together with any typed password. False means it was not stored, and the
// callers then stop: closing, backing up, restoring and the leave guard all depend on this result.
// After a failure the typed password stays in the box, so the user can try again.
bool SettingsScreen::saveSettings()
{
    const QString typed = m_passwordEdit->text();
    if (!SettingsRecord::save(m_settings, typed)) {
        // The password message is shown only if the record is still being edited, a password was
        // typed and the table reports no error of its own. An empty password box or a table error
        // therefore does not bring it up.
        if (m_settings->isEditing() && !typed.isEmpty() && m_settings->lastError().isEmpty())
            m_dialogs.reportError(SettingsTexts::passwordNotStored());
        return false;
    }
    // Emptied only after success, so the next save does not hand over the same password again.
    m_passwordEdit->clear();
    updatePasswordHint();
    shareStoredRecord();
    return true;
}

// This screen edits through its own table, so the module's table still holds the old row after a
// save and must be read again.
void SettingsScreen::shareStoredRecord()
{
    // The reports, the reading window and the entry password read the module's settings row.
    DataTable* shared = m_dm->settings;
    // A closed table has nothing to refresh, and one being edited is left alone so that its
    // unsaved values are not disturbed.
    if (shared->isOpen() && !shared->isEditing())
        shared->refresh();
}

void SettingsScreen::closeScreen()
{
    // close() leads to closeEvent, so the exit button saves in the same way as closing the window.
    close();
}

// A failed save refuses the close, which keeps the screen open with what was entered.
void SettingsScreen::closeEvent(QCloseEvent* event)
{
    if (!saveSettings()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
