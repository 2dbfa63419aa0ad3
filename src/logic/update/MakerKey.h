// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// The maker's public Ed25519 key (Base64): update descriptions must carry a signature made with
// its secret half, which is kept by the maker and never in this repository.
namespace MakerKey {

inline QByteArray publicKey()
{
    return QByteArrayLiteral("B21lZqo6wg0U76rLp66CPosHlEqOFmZ1R/FISK7umsM=");
}

} // namespace MakerKey
