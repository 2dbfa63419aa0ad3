// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SubjectBox.h"

#include "data/DataTable.h"

SubjectBox::SubjectBox(DataTable* subjects, QWidget* parent)
    : LookupBox(subjects, QStringLiteral("DersAdi"), parent)
{
}
