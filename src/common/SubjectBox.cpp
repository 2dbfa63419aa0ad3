/*
 * Binds a LookupBox to the DersAdi field of the given table.
 */
#include "SubjectBox.h"

#include "data/DataTable.h"

SubjectBox::SubjectBox(DataTable* subjects, QWidget* parent)
    : LookupBox(subjects, QStringLiteral("DersAdi"), parent)
{
}
