// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LookupBox.h"

class DataTable;

// The subject box every screen uses to pick a subject: the subject names of table Dersler in
// stored order.
class SubjectBox : public LookupBox {
    Q_OBJECT
public:
    explicit SubjectBox(DataTable* subjects, QWidget* parent = nullptr);
};
