/*
 * Lays out the student screen and wires it to the shared Togrenci table: a toolbar above a stack
 * of two pages, the list and the detail form. Grid, photos and edits are bound to the table, so
 * they follow its current row and no code here copies records into the boxes. The subject box is
 * the exception and is kept in step by two handlers. While the screen exists it is the table's
 * leave guard, which routes an open edit through saveStudent(). The event filter adds keys to the
 * grid and the edits.
 */
#include "StudentsScreen.h"

#include "StudentTexts.h"
#include "common/Artwork.h"
#include "common/DataGrid.h"
#include "common/FieldBinding.h"
#include "common/PaintedBackground.h"
#include "common/PhotoView.h"
#include "common/ScreenButton.h"
#include "common/ScreenHeadline.h"
#include "common/SubjectBox.h"
#include "data/DataModule.h"
#include "data/DisplayFormats.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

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

// Builds from top to bottom; both pages must be in the stack before showPage() selects one. The
// guard set at the end is saveStudent(), which returns true at once when no row is being edited,
// so plain browsing passes, and false when a save rule or the post itself fails.
StudentsScreen::StudentsScreen(DataModule* dm, QWidget* parent)
    : QWidget(parent)
    , m_dm(dm)
    , m_query(dm->newQuery(this))
{
    setObjectName(QStringLiteral("OgrFrm"));
    setWindowTitle(StudentTexts::windowTitle());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeadline());
    column->addWidget(buildToolbar());
    m_pages = new QStackedWidget(this);
    // The order of these two calls fixes the page numbers: 0 is the list and 1 the detail form, as
    // showPage() and detailPageShown() expect.
    m_pages->addWidget(buildListPage());
    m_pages->addWidget(buildDetailPage());
    column->addWidget(m_pages, 1);
    showPage(false);
    // A changed student left open here reaches the table only through the save rules, whoever
    // moves the shared table's cursor (the reading screen and the import filter it too).
    m_dm->Togrenci->setLeaveGuard(this, [this] { return saveStudent(); });
}

StudentsScreen::~StudentsScreen()
{
    // The guard's lambda holds this, so it goes first. Cancelling below then cannot call
    // saveStudent() on a screen that is being destroyed.
    m_dm->Togrenci->setLeaveGuard(nullptr, {});
    // Closing went through the save rules; a row still open here is one the program is ending with.
    if (m_dm->Togrenci->isEditing())
        m_dm->Togrenci->cancel();
}

QWidget* StudentsScreen::buildHeadline()
{
    auto* bar = new ScreenHeadline(StudentTexts::headline(), StudentTexts::exitButton(), this);
    connect(bar->exitButton(), &QToolButton::clicked, this, &StudentsScreen::closeScreen);
    return bar;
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
    auto* hint = new QLabel(DisplayFormats::captionText(StudentTexts::subjectHint()), bar);
    hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A filter for the list, not a field of the student: its committed signal goes to
    // filterBySubject(), and deleteAllStudentsOfSubject() reads its value. The detail page has a
    // separate box for the student's own subject.
    m_subjectFilterBox = new SubjectBox(m_dm->TDers, bar);
    m_subjectFilterBox->setObjectName(QStringLiteral("subjectFilterBox"));
    m_subjectFilterBox->setMinimumWidth(220);
    auto* importButton = screenButton(bar, "importButton", StudentTexts::importButton(), Glyph::Reports);
    buttons->addWidget(newButton);
    buttons->addWidget(changeButton);
    buttons->addWidget(deleteButton);
    buttons->addSpacing(24);
    buttons->addWidget(hint);
    buttons->addWidget(m_subjectFilterBox);
    buttons->addStretch(1);
    buttons->addWidget(importButton);

    connect(newButton, &QToolButton::clicked, this, &StudentsScreen::newStudent);
    connect(changeButton, &QToolButton::clicked, this, &StudentsScreen::changeStudent);
    connect(deleteButton, &QToolButton::clicked, this, &StudentsScreen::deleteStudent);
    connect(importButton, &QToolButton::clicked, this, &StudentsScreen::importStudents);
    connect(m_subjectFilterBox, &SubjectBox::committed, this, &StudentsScreen::filterBySubject);
    return bar;
}

QWidget* StudentsScreen::buildListPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("ListPage"));
    auto* row = new QHBoxLayout(page);
    m_listPhotoView = new PhotoView(page);
    m_listPhotoView->setObjectName(QStringLiteral("listPhotoView"));
    m_listPhotoView->setFixedSize(180, 230);
    m_listPhotoView->setEmptyText(StudentTexts::noPhoto());
    // Bound to the same table and field as the photo on the detail page, so both views show the
    // current row's picture.
    m_listPhotoView->bindTo(m_dm->Togrenci, QStringLiteral("RESIMJPG"));
    row->addWidget(m_listPhotoView, 0, Qt::AlignTop);

    m_studentGrid = new DataGrid(page);
    m_studentGrid->setObjectName(QStringLiteral("studentGrid"));
    // Column fields with an empty second string are given no caption of their own here; only the
    // subject column gets one.
    m_studentGrid->setDataSource(m_dm->DTOgrenci, {{QStringLiteral("Sinif"), QString()},
                                                   {QStringLiteral("Sube"), QString()},
                                                   {QStringLiteral("OgrNo"), QString()},
                                                   {QStringLiteral("Ad"), QString()},
                                                   {QStringLiteral("Soyad"), QString()},
                                                   {QStringLiteral("TCkimlik"), QString()},
                                                   {QStringLiteral("Ders"), StudentTexts::subjectColumn()}});
    // Lets eventFilter() see F12 pressed in the grid. The toolbar has no button for that command.
    m_studentGrid->installEventFilter(this);
    row->addWidget(m_studentGrid, 1);
    return page;
}

// Creates an edit tied to one field of the students table; the binding carries the value, so
// callers keep a pointer only for layout, tab order or focus. Field names are plain strings, so a
// misspelt one is not caught when compiling. The edit has no parent until the form's grid layout
// takes it.
QLineEdit* StudentsScreen::boundEdit(const char* name, const char* field)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    auto* binding = new FieldBinding(edit, m_dm->Togrenci, QLatin1String(field));
    // qstrcmp() returns 0 for equal strings, so every field except OgrNo gets upper case.
    if (qstrcmp(field, "OgrNo") != 0) // the number box takes digits only
        binding->setUpperCase(true);
    // Needed for Enter to move on to the next box, see eventFilter().
    edit->installEventFilter(this);
    return edit;
}

// Builds the form on a seven-column grid: captions in columns 0 and 2, their boxes in 1 and 3, a
// gap in 4, and the photo with its buttons in 5 and 6. Rows 0 to 6 hold the fields and row 7 the
// save and cancel buttons.
QWidget* StudentsScreen::buildDetailPage()
{
    auto* page = new PaintedBackground(&Artwork::background, this); // the decorative picture
    page->setObjectName(QStringLiteral("DetailPage"));
    auto* outer = new QVBoxLayout(page);
    auto* panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("FormPanel"));
    panel->setStyleSheet(
        QStringLiteral("#FormPanel { background: rgba(255,255,255,215); border: 1px solid #b9cdea;"
                       " border-radius: 8px; }"));
    auto* form = new QGridLayout(panel);
    form->setContentsMargins(16, 14, 16, 14);
    form->setHorizontalSpacing(10);

    m_numberEdit = boundEdit("numberEdit", "OgrNo");
    QLineEdit* firstName = boundEdit("firstNameEdit", "Ad");
    QLineEdit* surname = boundEdit("surnameEdit", "Soyad");
    QLineEdit* classEdit = boundEdit("classEdit", "Sinif");
    QLineEdit* section = boundEdit("sectionEdit", "Sube");
    QLineEdit* identity = boundEdit("identityEdit", "TCkimlik");
    m_studentSubjectBox = new SubjectBox(m_dm->TDers, panel);
    m_studentSubjectBox->setObjectName(QStringLiteral("studentSubjectBox"));
    QLineEdit* address1 = boundEdit("addressEdit1", "Adres1");
    QLineEdit* address2 = boundEdit("addressEdit2", "Adres2");
    QLineEdit* address3 = boundEdit("addressEdit3", "Adres3");
    QLineEdit* phone = boundEdit("phoneEdit", "Tel1");
    QLineEdit* parentPhone = boundEdit("parentPhoneEdit", "VeliTel");
    QLineEdit* mobile = boundEdit("mobileEdit", "CepTel");

    // Puts the caption in the given column and the box in the next one. An empty caption adds no
    // label but the box keeps its column, so the second and third address lines sit under the
    // first in column 3.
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
    // Column 4 holds no widget; its minimum width separates the boxes from the photo.
    form->setColumnMinimumWidth(4, 24);

    // The photo, with its two buttons under it.
    m_detailPhotoView = new PhotoView(panel);
    m_detailPhotoView->setObjectName(QStringLiteral("detailPhotoView"));
    m_detailPhotoView->setFixedSize(180, 230);
    m_detailPhotoView->setFocusPolicy(Qt::TabFocus);
    m_detailPhotoView->setEmptyText(StudentTexts::noPhoto());
    m_detailPhotoView->bindTo(m_dm->Togrenci, QStringLiteral("RESIMJPG"));
    // Spans rows 0 to 5 and columns 5 to 6, which leaves row 6 of those columns for the two photo
    // buttons. A field row added to the form has to fit around these spans.
    form->addWidget(m_detailPhotoView, 0, 5, 6, 2, Qt::AlignTop | Qt::AlignHCenter);
    auto* loadPhoto =
        formButton(panel, "loadPhotoButton", StudentTexts::loadPhotoButton(), Artwork::Glyph::Photo);
    auto* removePhoto =
        formButton(panel, "removePhotoButton", StudentTexts::removePhotoButton(), Artwork::Glyph::Delete);
    form->addWidget(loadPhoto, 6, 5);
    form->addWidget(removePhoto, 6, 6);

    m_saveButton = formButton(panel, "saveButton", StudentTexts::saveButton(), Artwork::Glyph::Save);
    m_cancelButton = formButton(panel, "cancelButton", StudentTexts::cancelButton(), Artwork::Glyph::Cancel);
    for (QToolButton* b : {m_saveButton, m_cancelButton}) {
        b->setMinimumWidth(120);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);
    // One row across all seven columns; the stretch in front pushes both buttons to the right
    // edge.
    form->addLayout(buttons, 7, 0, 1, 7);
    form->setRowMinimumHeight(7, 52);

    outer->addWidget(panel, 0, Qt::AlignLeft);
    outer->addStretch(1);

    // Tab order differs from the visual order: it begins with the address and phone boxes and then
    // reaches the number. From the number box, where showPage() puts the focus, it runs through
    // first name, surname, class, section and identity to the save button. Enter follows the same
    // chain.
    QWidget* order[] = {address1,     address2,       address3,          phone,
                        parentPhone,  mobile,         m_numberEdit,      firstName,
                        surname,      classEdit,      section,           identity,
                        m_saveButton, m_cancelButton, m_detailPhotoView, m_studentSubjectBox};
    // Links neighbours pairwise: 16 widgets, 15 calls. A new box belongs in the array, or it keeps
    // the place Qt gave it on creation.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The subject box writes its value into the row being edited and follows the row it shows.
    connect(m_studentSubjectBox, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // Writes only while a row is being edited, so filling the box for a browsed row does not
        // touch the table. The comparison also stops a loop: when loadSubject puts the stored text
        // into the box, the text already equals the field and nothing is written back.
        if (m_dm->Togrenci->isEditing() && text != m_dm->Togrenci->text(u"Ders"))
            m_dm->Togrenci->setValue(u"Ders", text);
    });
    // The other direction, from table to box. With the table closed or no current row (recNo()
    // below 0) the box is emptied, so it does not keep the previous student's subject. An equal
    // value is left alone, which spares the box a needless reset while the user types in it.
    const auto loadSubject = [this] {
        const QString stored = m_dm->Togrenci->isOpen() && m_dm->Togrenci->recNo() >= 0
                                   ? m_dm->Togrenci->text(u"Ders")
                                   : QString();
        if (m_studentSubjectBox->value() != stored)
            m_studentSubjectBox->setValue(stored);
    };
    // Both signals are needed: moving to another row changes the subject shown, and so can a
    // change of state on the same row, such as cancelling an edit.
    connect(m_dm->Togrenci, &Dataset::stateChanged, this, loadSubject);
    connect(m_dm->Togrenci, &Dataset::currentRowChanged, this, loadSubject);
    connect(loadPhoto, &QToolButton::clicked, this, &StudentsScreen::loadPhoto);
    connect(removePhoto, &QToolButton::clicked, this, &StudentsScreen::removePhoto);
    connect(m_saveButton, &QToolButton::clicked, this, &StudentsScreen::saveStudent);
    connect(m_cancelButton, &QToolButton::clicked, this, &StudentsScreen::cancelEdit);
    return page;
}

// Serves the grid and the edits made by boundEdit(). Returning true consumes the key, so the
// widget itself never sees it; everything else goes on to the base class. The subject boxes do not
// have this filter, so Enter in them keeps its usual meaning.
bool StudentsScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The watched test limits F12 to the grid; in an edit the key passes through. The method
        // asks for confirmation before it deletes.
        if (watched == m_studentGrid && key == Qt::Key_F12) {
            deleteAllStudentsOfSubject();
            return true;
        }
        // Key_Return is the main key and Key_Enter the one on the numeric keypad, so both are
        // tested.
        if (qobject_cast<QLineEdit*>(watched) && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Follows the tab order set in buildDetailPage(): Enter in the number box goes to the
            // first name, and Enter in the identity box reaches the save button without pressing
            // it.
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool StudentsScreen::detailPageShown() const
{
    return m_pages->currentIndex() == 1;
}

// Only switches pages; it neither starts nor ends an edit, so callers do that themselves. Showing
// the detail page puts the cursor in the number box, which means m_numberEdit must exist before
// this is called with true.
void StudentsScreen::showPage(bool detail)
{
    m_pages->setCurrentIndex(detail ? 1 : 0);
    if (detail)
        m_numberEdit->setFocus();
}
