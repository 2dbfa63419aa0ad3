/*
 * Supplies the Turkish wording of the general settings screen: headings, field labels, button
 * captions, hints and messages. Every function takes no argument, keeps no state and returns a
 * fixed string, so they can be called in any order. They are inline so that several source files
 * can include the header without defining them twice. The literals hold Turkish letters, so the
 * file must be saved in the encoding the compiler reads, or the screen shows wrong characters.
 */
#pragma once

#include <QString>

// Fixed texts of the general settings screen.
namespace SettingsTexts {

inline QString headline()
{
    return QStringLiteral("GENEL AYARLAR");
}
inline QString closeHint()
{
    return QStringLiteral("Kapat");
}
inline QString personalHeading()
{
    return QStringLiteral("KİŞİSEL BİLGİLER");
}
inline QString professionalHeading()
{
    return QStringLiteral("PROFESYONEL BİLGİLER");
}
inline QString nameLabel()
{
    return QStringLiteral("Ad Soyad");
}
inline QString addressLabel()
{
    return QStringLiteral("Adres");
}
inline QString provinceLabel()
{
    return QStringLiteral("Şehir");
}
inline QString districtLabel()
{
    return QStringLiteral("İlçe");
}
inline QString phoneLabel()
{
    return QStringLiteral("Telefon");
}
inline QString mobileLabel()
{
    return QStringLiteral("GSM");
}
inline QString emailLabel()
{
    return QStringLiteral("E- Posta");
}
inline QString schoolLabel()
{
    return QStringLiteral("Kurum Adı");
}
inline QString branchLabel()
{
    return QStringLiteral("Branşı");
}
inline QString groupHeadCheck()
{
    return QStringLiteral("Zümre Başkanı İseniz Lütfen İşaretleyiniz.");
}
inline QString passwordLabel()
{
    return QStringLiteral("Şifre");
}
inline QString removePasswordButton()
{
    return QStringLiteral("Şifreyi Kaldır");
}
inline QString logoLabel()
{
    return QStringLiteral("Kurum Logosu");
}
inline QString loadLogoButton()
{
    return QStringLiteral("Logo Yükle");
}
inline QString removeLogoButton()
{
    return QStringLiteral("Logoyu Kaldır");
}
inline QString noLogo()
{
    return QStringLiteral("Logo yok");
}
// The same words as logoLabel(), but a separate text: a change to one does not reach the other.
inline QString logoDialogCaption()
{
    return QStringLiteral("Kurum Logosu");
}
// Written in the form of a Qt file dialog filter: a name, then the patterns in parentheses. The
// (*) must survive any rewording, as it is what matches every file.
inline QString allFilesFilter()
{
    return QStringLiteral("Tüm Dosyalar (*)");
}
inline QString ktt1Label()
{
    return QStringLiteral("KTT-1");
}
inline QString ktt2Label()
{
    return QStringLiteral("KTT-2");
}
inline QString sbs1Label()
{
    return QStringLiteral("SBS-1");
}
inline QString sbs2Label()
{
    return QStringLiteral("SBS-2");
}

inline QString chooseProvince()
{
    return QStringLiteral("Lütfen Yaşadığınız Şehri Seçiniz.");
}
inline QString passwordSetHint()
{
    return QStringLiteral("Kayıtlı bir şifre var. Değiştirmek için yenisini yazınız.");
}
// Tells the user that no password is set and that the program is then entered with an empty one.
inline QString noPasswordHint()
{
    return QStringLiteral("Şifre yok: programa boş şifreyle girilir.");
}
// Worded as a question about removing the entry password, so it needs a dialog that offers a
// choice.
inline QString confirmRemovePassword()
{
    return QStringLiteral("Program Giriş Şifresi Kaldırılacak Onaylıyormusunuz");
}
inline QString passwordNotStored()
{
    return QStringLiteral("Şifre kaydedilemedi.");
}

} // namespace SettingsTexts
