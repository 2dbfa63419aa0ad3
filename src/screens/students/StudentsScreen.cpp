// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StudentsScreen.h"

#include "StudentImportDialog.h"
#include "logic/students/StudentRecords.h"
#include "StudentTexts.h"
#include "widgets/Artwork.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/FieldBinding.h"
#include "widgets/PaintedBackground.h"
#include "widgets/PhotoView.h"
#include "widgets/ScreenButton.h"
#include "widgets/SubjectBox.h"
#include "data/DataModule.h"
#include "data/Fields.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes the icon buttons of the entry form, all of one height and icon size. The parent owns the
// button; the name becomes its object name, and the caller still has to place it and connect its
// signal.
QToolButton* formButton(QWidget* parent, const char* name, const QString& caption, Artwork::Glyph glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setIcon(Artwork::icon(glyph));
    b->setIconSize(QSize(20, 20));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setMinimumHeight(34);
    return b;
}

} // namespace

// Builds the register and the entry form over one students table, so the grid, the photos and the
// form's boxes work on the same current row. The base class receives that table first, which is
// what lets table() be used when StudentRecords is created. The buttons open a row through
// m_records, saveStudent checks and posts it, and cancelling or closing drops it. An import writes
// into the same table.
StudentsScreen::StudentsScreen(DataModule* dm, Dialogs& dialogs, QWidget* parent)
    : RecordScreen(dm->newTable(u"Ogrenci", nullptr), QStringLiteral("OgrFrm"), StudentTexts::windowTitle(),
                   StudentTexts::headline(), StudentTexts::exitButton(), parent)
    , m_dialogs(dialogs)
    , m_dm(dm)
    , m_records(new StudentRecords(dm, table(), this))
{
    QWidget* toolbar = buildToolbar();
    QWidget* list = buildListPage();
    QWidget* detail = buildDetailPage();
    // The pages are built in statements of their own because m_numberEdit is set inside
    // buildDetailPage. With the calls written as arguments here, their order would be unspecified
    // and a null pointer could be passed.
    setPages(toolbar, list, detail, m_numberEdit);
}

// The toolbar stays above both pages.
QWidget* StudentsScreen::buildToolbar()
{
    auto* bar = new QWidget(this);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(9, 6, 9, 6);
    using Artwork::Glyph;
    auto* newButton =
        screenButton(bar, "newStudentButton", StudentTexts::newStudentButton(), Glyph::Students);
    auto* changeButton = screenButton(bar, "changeStudentButton", StudentTexts::changeButton(), Glyph::Edit);
    auto* deleteButton =
        screenButton(bar, "deleteStudentButton", StudentTexts::deleteButton(), Glyph::Delete);
    auto* importButton = screenButton(bar, "importButton", StudentTexts::importButton(), Glyph::Reports);
    buttons->addWidget(newButton);
    buttons->addWidget(changeButton);
    buttons->addWidget(deleteButton);
    buttons->addSpacing(24);
    // Kept as a member because its value also decides which students F12 deletes, and because an
    // import may have to empty it.
    m_subjectFilterBox =
        addSubjectFilter(buttons, bar, StudentTexts::subjectHint(), new SubjectBox(m_dm->subjects, bar));
    buttons->addStretch(1);
    buttons->addWidget(importButton);

    connect(newButton, &QToolButton::clicked, this, &StudentsScreen::newStudent);
    connect(changeButton, &QToolButton::clicked, this, &StudentsScreen::changeStudent);
    connect(deleteButton, &QToolButton::clicked, this, &StudentsScreen::deleteStudent);
    connect(importButton, &QToolButton::clicked, this, &StudentsScreen::importStudents);
    return bar;
}

QWidget* StudentsScreen::buildListPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("ListPage"));
    auto* row = new QHBoxLayout(page);
    auto* photo = new PhotoView(page);
    photo->setObjectName(QStringLiteral("listPhotoView"));
    photo->setFixedSize(180, 230);
    photo->setEmptyText(StudentTexts::noPhoto());
    // Bound to the same table as the grid beside it, so both show data of one current row.
    photo->bindTo(table(), Fields::Students::photo);
    row->addWidget(photo, 0, Qt::AlignTop);

    m_studentGrid = new DataGrid(page);
    m_studentGrid->setObjectName(QStringLiteral("studentGrid"));
    // Wraps the screen's table for the grid and belongs to the screen. The list that follows fixes
    // the columns from left to right; only the subject column is given a heading text here.
    m_studentGrid->setDataSource(new DataSource(QStringLiteral("DTOgrenci"), table(), this),
                                 {{Fields::Students::className, QString()},
                                  {Fields::Students::branch, QString()},
                                  {Fields::Students::number, QString()},
                                  {Fields::Students::name, QString()},
                                  {Fields::Students::surname, QString()},
                                  {Fields::Students::identity, QString()},
                                  {Fields::Students::subject, StudentTexts::subjectColumn()}});
    // Without this the F12 key pressed in the grid would never reach eventFilter below.
    m_studentGrid->installEventFilter(this);
    row->addWidget(m_studentGrid, 1);
    return page;
}

QWidget* StudentsScreen::buildDetailPage()
{
    auto* page = new PaintedBackground(&Artwork::background, this); // the decorative picture
    page->setObjectName(QStringLiteral("DetailPage"));
    auto* outer = new QVBoxLayout(page);
    QWidget* panel = formPanel(page);
    auto* form = new QGridLayout(panel);
    form->setContentsMargins(16, 14, 16, 14);
    form->setHorizontalSpacing(10);

    // Must be assigned before the constructor calls setPages, which receives this box.
    m_numberEdit = boundEdit("numberEdit", Fields::Students::number, false); // digits only
    QLineEdit* firstName = boundEdit("firstNameEdit", Fields::Students::name, true);
    QLineEdit* surname = boundEdit("surnameEdit", Fields::Students::surname, true);
    QLineEdit* classEdit = boundEdit("classEdit", Fields::Students::className, true);
    QLineEdit* section = boundEdit("sectionEdit", Fields::Students::branch, true);
    QLineEdit* identity = boundEdit("identityEdit", Fields::Students::identity, true);
    // Created directly and not through boundEdit; followSubject, called near the end, ties it in.
    m_studentSubjectBox = new SubjectBox(m_dm->subjects, panel);
    m_studentSubjectBox->setObjectName(QStringLiteral("studentSubjectBox"));
    QLineEdit* address1 = boundEdit("addressEdit1", Fields::Students::address1, true);
    QLineEdit* address2 = boundEdit("addressEdit2", Fields::Students::address2, true);
    QLineEdit* address3 = boundEdit("addressEdit3", Fields::Students::address3, true);
    QLineEdit* phone = boundEdit("phoneEdit", Fields::Students::phone, true);
    QLineEdit* parentPhone = boundEdit("parentPhoneEdit", Fields::Students::parentPhone, true);
    QLineEdit* mobile = boundEdit("mobileEdit", Fields::Students::mobile, true);

    // Each entry takes two grid columns, the caption in the given one and the box in the next.
    // Column 2 puts the address caption in column 2 and its box in column 3. An empty caption adds
    // no label, so the second and third address lines stand under the first with nothing beside
    // them.
    const auto addRow = [form, panel](int row, int column, const QString& caption, QWidget* box) {
        if (!caption.isEmpty()) {
            auto* label = new QLabel(caption, panel);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            form->addWidget(label, row, column);
        }
        form->addWidget(box, row, column + 1);
    };
    addRow(0, 0, StudentTexts::numberLabel(), m_numberEdit);
    addRow(1, 0, StudentTexts::firstNameLabel(), firstName);
    addRow(2, 0, StudentTexts::surnameLabel(), surname);
    addRow(3, 0, StudentTexts::classLabel(), classEdit);
    addRow(4, 0, StudentTexts::sectionLabel(), section);
    addRow(5, 0, StudentTexts::identityLabel(), identity);
    addRow(6, 0, StudentTexts::subjectLabel(), m_studentSubjectBox);
    addRow(0, 2, StudentTexts::addressLabel(), address1);
    addRow(1, 2, QString(), address2);
    addRow(2, 2, QString(), address3);
    addRow(3, 2, StudentTexts::phoneLabel(), phone);
    addRow(4, 2, StudentTexts::parentPhoneLabel(), parentPhone);
    addRow(5, 2, StudentTexts::mobileLabel(), mobile);
    for (QLineEdit* e : {m_numberEdit, classEdit, section, identity})
        e->setMaximumWidth(140);
    for (QLineEdit* e : {firstName, surname})
        e->setMinimumWidth(220);
    for (QLineEdit* e : {address1, address2, address3})
        e->setMinimumWidth(260);
    m_studentSubjectBox->setMinimumWidth(220);
    // Column 4 holds no widget; its minimum width keeps a gap between the boxes in columns 0 to 3
    // and the photo in columns 5 and 6.
    form->setColumnMinimumWidth(4, 24);

    // The photo, with its two buttons under it.
    auto* photo = new PhotoView(panel);
    photo->setObjectName(QStringLiteral("detailPhotoView"));
    photo->setFixedSize(180, 230);
    // Lets the Tab key reach the photo, which the tab order below includes.
    photo->setFocusPolicy(Qt::TabFocus);
    photo->setEmptyText(StudentTexts::noPhoto());
    photo->bindTo(table(), Fields::Students::photo);
    // Spans rows 0 to 5 and columns 5 and 6, which leaves row 6 for one button under each half. A
    // field row added on the left would have to take this span into account.
    form->addWidget(photo, 0, 5, 6, 2, Qt::AlignTop | Qt::AlignHCenter);
    auto* loadPhoto =
        formButton(panel, "loadPhotoButton", StudentTexts::loadPhotoButton(), Artwork::Glyph::Photo);
    auto* removePhoto =
        formButton(panel, "removePhotoButton", StudentTexts::removePhotoButton(), Artwork::Glyph::Delete);
    form->addWidget(loadPhoto, 6, 5);
    form->addWidget(removePhoto, 6, 6);

    auto* save = formButton(panel, "saveButton", StudentTexts::saveButton(), Artwork::Glyph::Save);
    auto* cancel = formButton(panel, "cancelButton", StudentTexts::cancelButton(), Artwork::Glyph::Cancel);
    for (QToolButton* b : {save, cancel}) {
        b->setMinimumWidth(120);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    // Row 7 spans all seven columns, 0 to 6; the stretch added first pushes both buttons to the
    // right edge.
    form->addLayout(buttons, 7, 0, 1, 7);
    form->setRowMinimumHeight(7, 52);

    outer->addWidget(panel, 0, Qt::AlignLeft);
    outer->addStretch(1);

    // Tab runs through the address and phone boxes before the number and names, so it does not
    // follow the layout. A new box has to be entered here to get a definite place.
    QWidget* order[] = {
        address1, address2,  address3, phone,    parentPhone, mobile, m_numberEdit, firstName,
        surname,  classEdit, section,  identity, save,        cancel, photo,        m_studentSubjectBox};
    // Links neighbours in pairs, so 16 widgets need 15 calls; testing i + 1 keeps the last step
    // from reading past the end of the array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Called once the box exists and is placed, so that the subject takes part in the row like the
    // bound boxes do.
    followSubject(m_studentSubjectBox);
    connect(loadPhoto, &QToolButton::clicked, this, &StudentsScreen::loadPhoto);
    connect(removePhoto, &QToolButton::clicked, this, &StudentsScreen::removePhoto);
    connect(save, &QToolButton::clicked, this, &StudentsScreen::saveStudent);
    connect(cancel, &QToolButton::clicked, this, &RecordScreen::cancelEdit);
    return page;
}

// Turns F12 in the grid into deleting a whole subject's students. Everything else goes on to
// RecordScreen, which may need those events.
bool StudentsScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast to QKeyEvent is valid only for key events.
    // Modifiers are not looked at, so Shift+F12 acts the same.
    if (event->type() == QEvent::KeyPress && watched == m_studentGrid &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12) {
        deleteAllStudentsOfSubject();
        // True marks the key as handled, so the grid does not receive it as well.
        return true;
    }
    return RecordScreen::eventFilter(watched, event);
}

void StudentsScreen::newStudent()
{
    // True brings up the entry page and false the list; the new row stays open there until it is
    // saved or cancelled.
    showPage(true);
    m_records->startNew();
}

void StudentsScreen::changeStudent()
{
    showPage(true);
    m_records->startChange();
}

void StudentsScreen::deleteStudent()
{
    // With no rows there is nothing to ask about, so the list stays as it is.
    if (table()->recordCount() == 0)
        return;
    // The entry page is shown while the question is open, so the user can see whose record is
    // meant. The list comes back whatever the answer.
    showPage(true);
    if (m_dialogs.confirmYesNo(StudentTexts::confirmDelete()))
        m_records->deleteCurrent();
    showPage(false);
}

// Reached by F12 in the grid. Answering no leaves all rows alone; otherwise the filter box, not
// the current row, names the subject.
void StudentsScreen::deleteAllStudentsOfSubject()
{
    if (!m_dialogs.confirmYesNo(StudentTexts::confirmDeleteAll()))
        return;
    // With the box empty, the students stored without a subject go.
    m_records->deleteAllOfSubject(m_subjectFilterBox->value());
}

void StudentsScreen::loadPhoto()
{
    const QString path =
        m_dialogs.openFileName(StudentTexts::photoDialogCaption(), QString(), StudentTexts::allFilesFilter());
    // An empty path means that the file dialog was cancelled, and the present photo is then kept.
    if (!path.isEmpty())
        m_records->setPhoto(path);
}

void StudentsScreen::removePhoto()
{
    m_records->removePhoto();
}

void StudentsScreen::importStudents()
{
    // The import works on this screen's own table, so the register needs no separate copy of the
    // new rows. Dereferencing m_importColumn is possible without a check because
    // keepImportColumnIn replaces a null store with the screen's own integer. The marked column is
    // written there and so is still known at the next import.
    StudentImportDialog window(m_dm, table(), m_dialogs, *m_importColumn, this);
    window.exec();
    // The import lifts the subject filter: the box says so.
    if (!table()->isFiltered())
        m_subjectFilterBox->setValue(QString());
}

// Moves the current row and changes no data. A closed table is left alone too, as it has no rows
// to search.
void StudentsScreen::showStudent(qint64 number)
{
    // A row being typed is not left for it.
    if (!table()->isEditing() && table()->isOpen())
        table()->locate(Fields::Students::number, {number});
}

void StudentsScreen::closeEvent(QCloseEvent* event)
{
    // Closing the screen drops a row still open, as "Vazgeç" would: it never reaches the table
    // without the save rules.
    table()->cancel();
    // The standard handler accepts the event, so the window closes without a question about the
    // dropped row.
    QWidget::closeEvent(event);
}

// Applies the checks in a fixed order: a number must be present, the subject takes its listed
// spelling, then duplicates are looked for, and only then is the row posted. Any failure returns
// false and leaves the row open for correction.
bool StudentsScreen::saveStudent()
{
    // With no row open there is nothing to store, and this counts as success so that a caller
    // waiting for the save can go on.
    if (!table()->isEditing())
        return true;
    if (!m_records->hasNumber()) {
        m_dialogs.message(StudentTexts::enterNumber());
        // The save can also be asked for through saveRecord, so the entry page is brought up for
        // the user to fill in the number.
        showPage(true);
        return false;
    }
    // A listed subject is stored in the list's own spelling.
    const QString listed = m_studentSubjectBox->listedName(m_studentSubjectBox->value());
    // An unlisted subject gives an empty name and keeps what was typed. Otherwise the box is
    // corrected before the duplicate check and the save: if the list answers "Matematik" for a
    // typed "matematik", both work with "Matematik". An equal spelling is not written again.
    if (!listed.isEmpty() && listed != m_studentSubjectBox->value())
        m_studentSubjectBox->setValue(listed);
    // The number alone is no duplicate, since a student has one row for each subject; the subject
    // is therefore passed along.
    if (m_records->isDuplicate(m_studentSubjectBox->value())) {
        m_dialogs.message(StudentTexts::duplicateStudent(m_numberEdit->text()));
        showPage(true);
        return false;
    }
    // When posting fails the entry page stays up with what was typed, and the list is not shown.
    if (!m_records->save())
        return false;
    showPage(false);
    return true;
}
