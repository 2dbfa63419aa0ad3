// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>

class Dataset;
class QCompleter;
class QStringListModel;

// A drop-down list of the texts of one field of a dataset (a subject, a province, a branch), 15
// rows at a time, that drops down as soon as the user types and can be emptied from the keyboard.
// Its value is the text in the box. Typed beginnings match names by Turkish case rules. The list
// follows the dataset: rows added, changed, removed or filtered away.
class LookupBox : public QComboBox {
    Q_OBJECT
public:
    LookupBox(Dataset* list, const QString& field, QWidget* parent = nullptr);

    QString value() const { return currentText(); }
    void setValue(const QString& text);

    // Shows the names in Turkish alphabetical order instead of the dataset's order, once each.
    void setSortedDistinct(bool on);

    // The listed name that is the text, in the list's own spelling (Turkish case rules); empty
    // when no listed name is that text.
    QString listedName(const QString& text) const;
    // Listed names that begin with the text, in list order.
    QStringList namesBeginningWith(const QString& text) const;
    QStringList names() const;

    void showPopup() override;
    void hidePopup() override;

signals:
    // The user closed the drop-down on a choice or left the box.
    void committed(const QString& text);
    // The drop-down list closed, with or without a choice; sent once the choice is in the box.
    void closedUp(const QString& text);

private:
    void reloadNames();
    void offerCompletions(const QString& typed);

    Dataset* m_list;
    QString m_field;
    bool m_sortedDistinct = false;
    bool m_popupShown = false;
    QStringListModel* m_names;
    QStringListModel* m_matches;
    QCompleter* m_completer;
};
