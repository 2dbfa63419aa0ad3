// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// velmora-sign: the maker's tool for publishing an update.
//   velmora-sign keygen SECRET_KEY_FILE PUBLIC_KEY_FILE
//   velmora-sign sign SECRET_KEY_FILE DESCRIPTION PUBLISHED_FOLDER
//   velmora-sign verify PUBLIC_KEY_FILE DESCRIPTION
// "sign" writes each listed file's digest into the description (read from PUBLISHED_FOLDER, where
// the files stand as the server publishes them under the site root) and the signature beside it
// as DESCRIPTION.sig.
#include "logic/update/DescriptionSigning.h"
#include "logic/update/UpdateCrypto.h"

#include "ToolConsole.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

// The stream is built on first use and then shared by every caller. Messages end in Qt::endl,
// which also flushes, so the text is out before main returns its exit code.
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Reports a failed open itself, with the path, so callers just return 1. In that case bytes keeps
// its old content.
bool readFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err() << path << ": " << file.errorString() << Qt::endl;
        return false;
    }
    bytes = file.readAll();
    return true;
}

bool writeFile(const QString& path, const QByteArray& bytes, bool secret = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        err() << path << ": " << file.errorString() << Qt::endl;
        return false;
    }
    // Narrowed to the owner between open and write, while the file is still empty, so the key is
    // not written first and restricted afterwards.
    if (secret)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return file.write(bytes) == bytes.size();
}

const char* const usageText = "usage: velmora-sign keygen SECRET_KEY_FILE PUBLIC_KEY_FILE\n"
                              "       velmora-sign sign SECRET_KEY_FILE DESCRIPTION PUBLISHED_FOLDER\n"
                              "       velmora-sign verify PUBLIC_KEY_FILE DESCRIPTION";

int usage()
{
    return ToolConsole::wrongArguments(QString::fromLatin1(usageText) + QLatin1Char('\n'));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    if (const std::optional<int> status =
            ToolConsole::parseArguments(parser, app.arguments(), QString::fromLatin1(usageText) + QLatin1Char('\n')))
        return *status;
    const QStringList args = parser.positionalArguments(); // the command, then its files
    // value(0) gives a null string when there are no arguments, where args[0] would be out of
    // range; a bare call thus falls through to usage().
    const QString command = args.value(0);
    // The size counts the command word too: 3 means keygen plus two files. This check is what
    // makes args[1] and args[2] valid below.
    if (command == QLatin1String("keygen") && args.size() == 3) {
        const UpdateCrypto::KeyPair pair = UpdateCrypto::makeKeyPair();
        if (pair.secretKey.isEmpty())
            return 1;
        // The secret key goes first and && stops at a failure, so a public key is not written
        // without its secret half.
        return writeFile(args[1], pair.secretKey + '\n', true) && writeFile(args[2], pair.publicKey + '\n')
                   ? 0
                   : 1;
    }
    if (command == QLatin1String("sign") && args.size() == 4) {
        QByteArray key;
        QByteArray description;
        if (!readFile(args[1], key) || !readFile(args[2], description))
            return 1;
        const DescriptionSigning::Result signed_ = DescriptionSigning::sign(description, args[3], key);
        // Checked before any write, so a failed signing leaves the description on disk as it was.
        if (!signed_.error.isEmpty()) {
            err() << signed_.error << Qt::endl;
            return 1;
        }
        // Replaces the input description in place, then writes the signature: "a.txt" gets
        // "a.txt.sig". If only the second write fails, the new description is already on disk and
        // signing must be run again.
        return writeFile(args[2], signed_.description) &&
                       writeFile(args[2] + QStringLiteral(".sig"), signed_.signature + '\n')
                   ? 0
                   : 1;
    }
    if (command == QLatin1String("verify") && args.size() == 3) {
        QByteArray key;
        QByteArray description;
        QByteArray signature;
        // The signature path is built just as sign builds it, so both files must stay side by side
        // under matching names.
        if (!readFile(args[1], key) || !readFile(args[2], description) ||
            !readFile(args[2] + QStringLiteral(".sig"), signature))
            return 1;
        const bool ok = UpdateCrypto::verify(description, signature, key);
        QTextStream(stdout) << (ok ? "signature good" : "signature BAD") << Qt::endl;
        return ok ? 0 : 1;
    }
    // Reached by an unknown command or a wrong file count: sign with two files has size 3, not 4,
    // and ends here.
    return usage();
}
