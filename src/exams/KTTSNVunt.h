#pragma once

#include <QWidget>

class DataGrid;
class FieldBinding;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class SubjectBox;
class TDM;

// The exam definitions screen: the list of exams, narrowed by subject, and the page where one
// exam's code, description, date, scoring rule and answer keys are entered. It works directly on
// the shared exams table, so its subject filter stays after the screen closes.
class TKTTSNVFRM : public QWidget {
    Q_OBJECT
public:
    explicit TKTTSNVFRM(TDM* dm, QWidget* parent = nullptr);
    ~TKTTSNVFRM() override;

    bool editPageShown() const;

    void DersCommitted(const QString& subject); // filter by subject
    void RzToolButton1Click();                  // new exam
    void RzToolButton2Click();                  // view or change
    void RzToolButton3Click();                  // delete
    void RzToolButton4Click();                  // subjects window
    void RzToolButton5Click();                  // close
    void RzToolButton7Click();                  // save
    void RzToolButton8Click();                  // cancel

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeadline();
    QWidget* buildListPage();
    QWidget* buildEditPage();
    QLineEdit* boundEdit(const char* name, const char* field, bool upperCase);
    void showPage(bool edit);
    bool examExists(const QString& subject, const QString& code);

    TDM* m_dm;
    QStackedWidget* m_pages = nullptr;
    SubjectBox* Ders = nullptr;
    SubjectBox* snvtur = nullptr;
    DataGrid* RzDBGrid1 = nullptr;
    QLineEdit* SinavKd = nullptr;
    QLineEdit* RzDBEdit2 = nullptr;
    QLineEdit* RzDBDateTimeEdit1 = nullptr;
    QLineEdit* RzDBEdit7 = nullptr;
    QLineEdit* RzDBEdit1 = nullptr;
    QLineEdit* RzDBEdit3 = nullptr;
    QLineEdit* RzDBEdit4 = nullptr;
    QLineEdit* RzDBEdit5 = nullptr;
    QLineEdit* RzDBEdit6 = nullptr;
    FieldBinding* m_dateBinding = nullptr;
};
