#pragma once

#include <QWidget>

class DataGrid;
class FieldBinding;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class SubjectBox;
class DataModule;
class Query;

// The exam definitions screen: the list of exams, narrowed by subject, and the page where one
// exam's code, description, date, scoring rule and answer keys are entered. It works directly on
// the shared exams table, so its subject filter stays after the screen closes.
class ExamDefinitionsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ExamDefinitionsScreen(DataModule* dm, QWidget* parent = nullptr);
    ~ExamDefinitionsScreen() override;

    bool editPageShown() const;

    void filterBySubject(const QString& subject);
    void newExam();
    void viewOrChangeExam();
    void deleteExam(); // asks first; the exam's results go with it
    void openSubjects();
    void importExams(); // the spreadsheet import window, modal
    void closeScreen();
    bool saveExam(); // applies the save rules, shows the first one broken; true when posted
    void cancelEdit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A changed exam is saved by the rules on closing; when a rule stops it the screen stays open.
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildHeadline();
    QWidget* buildListPage();
    QWidget* buildEditPage();
    QLineEdit* boundEdit(const char* name, const char* field, bool upperCase);
    void showPage(bool edit);
    bool examExists(const QString& subject, const QString& code);

    DataModule* m_dm;
    Query* m_query; // this one's own statements
    QStackedWidget* m_pages = nullptr;
    SubjectBox* m_subjectFilterBox = nullptr;
    SubjectBox* m_examSubjectBox = nullptr;
    DataGrid* m_examGrid = nullptr;
    QLineEdit* m_codeEdit = nullptr;
    QLineEdit* m_descriptionEdit = nullptr;
    QLineEdit* m_dateEdit = nullptr;
    QLineEdit* m_maxScoreEdit = nullptr;
    QLineEdit* m_wrongRuleEdit = nullptr;
    QLineEdit* m_keyEditA = nullptr;
    QLineEdit* m_keyEditB = nullptr;
    QLineEdit* m_keyEditC = nullptr;
    QLineEdit* m_keyEditD = nullptr;
    FieldBinding* m_dateBinding = nullptr;
};
