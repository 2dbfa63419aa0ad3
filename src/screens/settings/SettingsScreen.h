// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QGroupBox;
class Dialogs;
class DataModule;
class DataTable;
class Dataset;
class LookupBox;
class PhotoView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The general settings screen: the teacher's and the institution's details, province and
// district, branch, logo and the entry password, all in the single settings record, which stays
// open for editing while the screen is open and is written when it closes. Its first opening
// creates the record with its defaults.
class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SettingsScreen(DataModule* dm, Dialogs& dialogs, QWidget* parent = nullptr);
    ~SettingsScreen() override;

    void provinceClosedUp(const QString& province);
    void toggleHiddenPanel();
    void loadLogo();
    void removeLogo();
    void removePassword();    // asks first
    void backUpToFolder();    // a copy of the database in a folder the teacher chooses
    void restoreFromBackup(); // shows what the chosen backup holds and asks first
    void openDataFolder();    // in the desktop's file manager
    QString dataFolder() const;
    bool saveSettings();      // true when the record was written
    void closeScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing writes the record; when that fails the screen stays open.
    void closeEvent(QCloseEvent* event) override;

private:
    Dialogs& m_dialogs;

    QWidget* buildHeadline();
    QWidget* buildBody();
    QGroupBox* buildPersonalBox(QWidget* panel);
    QGroupBox* buildProfessionalBox(QWidget* panel);
    QWidget* buildLogoArea(QWidget* panel);
    QWidget* buildFreeTexts(QWidget* panel);
    QWidget* buildBackupBox(QWidget* parent);
    QLineEdit* boundEdit(const char* name, const QString& field, int letterCase);
    LookupBox* boundLookup(const char* name, Dataset* list, const QString& listField, const QString& field);
    void writeField(const QString& field, const QVariant& value);
    void shareStoredRecord(); // the module's row read anew after this screen stored its own
    void showDistricts(bool shown);
    void updatePasswordHint();

    DataModule* m_dm;
    // The screen's own settings record (open for editing while the screen is) and districts.
    DataTable* m_settings;
    DataTable* m_cities;
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QLabel* m_passwordHint = nullptr;
    QToolButton* m_removePasswordButton = nullptr;
    LookupBox* m_provinceBox = nullptr;
    LookupBox* m_districtBox = nullptr;
    QLabel* m_districtLabel = nullptr;
    LookupBox* m_branchBox = nullptr;
    QCheckBox* m_groupHeadCheck = nullptr;
    PhotoView* m_logoView = nullptr;
    QWidget* m_hiddenPanel = nullptr;
};
