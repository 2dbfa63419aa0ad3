#pragma once

#include <QWidget>

class DataGrid;
class DataModule;
class Query;
class PhotoView;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class SubjectBox;

// The student records screen: the register of students (one row per student and subject), narrowed
// by subject, with the current student's photo, and the page where one student's details and photo
// are entered. It works directly on the shared students table, so its subject filter stays after
// the screen closes.
class StudentsScreen : public QWidget {
    Q_OBJECT
public:
    explicit StudentsScreen(DataModule* dm, QWidget* parent = nullptr);
    ~StudentsScreen() override;

    bool detailPageShown() const;

    void filterBySubject(const QString& subject);
    void newStudent();
    void changeStudent();              // on an empty list this starts a new row
    void deleteStudent();              // asks first
    void deleteAllStudentsOfSubject(); // the subject of the filter box; asks first
    void importStudents();             // the spreadsheet import window
    void loadPhoto();
    void removePhoto();
    bool saveStudent(); // applies the save rules, shows the first one broken; true when posted
    void cancelEdit();
    void closeScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing drops a row still open.
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildHeadline();
    QWidget* buildToolbar();
    QWidget* buildListPage();
    QWidget* buildDetailPage();
    QLineEdit* boundEdit(const char* name, const char* field);
    void showPage(bool detail);
    bool studentExists(int number, const QString& subject);

    DataModule* m_dm;
    Query* m_query; // this one's own statements
    QStackedWidget* m_pages = nullptr;
    SubjectBox* m_subjectFilterBox = nullptr;
    SubjectBox* m_studentSubjectBox = nullptr;
    DataGrid* m_studentGrid = nullptr;
    PhotoView* m_listPhotoView = nullptr;
    PhotoView* m_detailPhotoView = nullptr;
    QLineEdit* m_numberEdit = nullptr;
    QToolButton* m_saveButton = nullptr;
    QToolButton* m_cancelButton = nullptr;
};
