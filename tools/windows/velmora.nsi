# SPDX-FileCopyrightText: 2026 Velmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

; The Windows installer: a per-user installation (no administrator rights) into
; %LOCALAPPDATA%\Programs\Velmora, with Start-menu and desktop shortcuts and an entry in Windows'
; "Apps" list. The uninstaller keeps the Data folder (the school's database and backups) unless the
; user ticks the box that removes it. Installing over an existing installation keeps Data as well.
;
; makensis -DVERSION=1.0 -DSOURCE=<program folder> -DOUTFILE=<installer.exe> velmora.nsi
; (tools/windows/installer.sh passes these.)

; A 64-bit installer for a 64-bit program (and Wine without its 32-bit part runs it).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!ifndef VERSION
    !error "VERSION is not defined"
!endif
!ifndef SOURCE
    !error "SOURCE (the deployed program folder) is not defined"
!endif
!ifndef OUTFILE
    !define OUTFILE "Velmora-${VERSION}-kurulum.exe"
!endif

!define APPNAME "Velmora"
!define PUBLISHER "Velmora"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"

Name "${APPNAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velmora"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APPNAME} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1055 "ProductName" "${APPNAME}"
VIAddVersionKey /LANG=1055 "FileDescription" "${APPNAME} kurulumu"
VIAddVersionKey /LANG=1055 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1055 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1055 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1055 "LegalCopyright" "${PUBLISHER}"

!include "MUI2.nsh"

!define MUI_ICON "${SOURCE}\velmora.ico"
!define MUI_UNICON "${SOURCE}\velmora.ico"
!define MUI_COMPONENTSPAGE_NODESC

; Every text the pages show is the program's own: NSIS's stock Turkish strings have letters
; missing ("bilgisayariniza", "asagidaki") and misspellings. The buttons, the space line and the
; list of what is being done come from NSIS's Turkish language table, which is correct.
!define MUI_ABORTWARNING
!define MUI_ABORTWARNING_TEXT "Velmora'nın kurulumundan çıkmak istediğinize emin misiniz?"

!define MUI_WELCOMEPAGE_TITLE "Velmora kurulumuna hoş geldiniz"
!define MUI_WELCOMEPAGE_TEXT "Bu sihirbaz Velmora ${VERSION} programını bilgisayarınıza kuracak.$\r$\n$\r$\n\
Kurulum yönetici yetkisi istemez: program yalnızca sizin kullanıcı hesabınız için kurulur. \
Daha önce kurulmuş bir Velmora'nın Data klasöründeki veriler (sınavlar, öğrenciler, yedekler) \
olduğu gibi korunur.$\r$\n$\r$\nDevam etmek için İleri düğmesine basınız."
!insertmacro MUI_PAGE_WELCOME

!define MUI_PAGE_HEADER_TEXT "Lisans"
!define MUI_PAGE_HEADER_SUBTEXT "Velmora'yı kurmadan önce lütfen lisansını okuyunuz."
!define MUI_LICENSEPAGE_TEXT_TOP "Metnin devamı için Page Down tuşuna basınız."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Velmora özgür yazılımdır: GNU Genel Kamu Lisansı'nın 3. \
sürümü ya da (seçiminize göre) daha sonraki bir sürümü altında kullanabilir, değiştirebilir ve \
dağıtabilirsiniz. Program hiçbir garanti verilmeden dağıtılır. Devam etmek için İleri düğmesine basınız."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\lisans\LISANS.txt"

!define MUI_PAGE_HEADER_TEXT "Kurulum klasörü"
!define MUI_PAGE_HEADER_SUBTEXT "Velmora'nın kurulacağı klasörü seçiniz."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Velmora aşağıdaki klasöre kurulacak. Başka bir klasöre kurmak \
için Gözat düğmesine basıp o klasörü seçiniz. Kurulumu başlatmak için Kur düğmesine basınız."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Kurulum klasörü"
!insertmacro MUI_PAGE_DIRECTORY

!define MUI_PAGE_HEADER_TEXT "Kuruluyor"
!define MUI_PAGE_HEADER_SUBTEXT "Velmora kurulurken lütfen bekleyiniz."
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Kurulum tamamlandı"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "Velmora başarıyla kuruldu."
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "Kurulum yarıda kaldı"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Velmora'nın kurulumu tamamlanmadı."
!insertmacro MUI_PAGE_INSTFILES

!define MUI_FINISHPAGE_TITLE "Velmora kuruldu"
!define MUI_FINISHPAGE_TEXT "Velmora bilgisayarınıza kuruldu. Başlat menüsündeki ya da \
masaüstündeki kısayoldan açabilirsiniz.$\r$\n$\r$\nKurulumu kapatmak için Bitir düğmesine basınız."
!define MUI_FINISHPAGE_RUN "$INSTDIR\velmora.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Velmora'yı şimdi aç"
!define MUI_FINISHPAGE_BUTTON "&Bitir"
!insertmacro MUI_PAGE_FINISH

!define MUI_PAGE_HEADER_TEXT "Velmora'yı kaldır"
!define MUI_PAGE_HEADER_SUBTEXT "Velmora bilgisayarınızdan kaldırılacak."
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Velmora aşağıdaki klasörden kaldırılacak. Devam etmek için \
İleri düğmesine basınız."
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "Klasör:"
!insertmacro MUI_UNPAGE_CONFIRM

!define MUI_PAGE_HEADER_TEXT "Kaldırılacaklar"
!define MUI_PAGE_HEADER_SUBTEXT "Velmora'nın nelerinin kaldırılacağını seçiniz."
!define MUI_COMPONENTSPAGE_TEXT_TOP "Velmora kaldırılacak. Data klasöründeki veriler (sınavlar, \
öğrenciler, yedekler) siz işaretlemedikçe silinmez. Kaldırmayı başlatmak için Kaldır düğmesine basınız."
!define MUI_COMPONENTSPAGE_TEXT_COMPLIST "Kaldırılacak bölümler:"
!insertmacro MUI_UNPAGE_COMPONENTS

; MUI keeps the abort texts after the installer's page.
!undef MUI_INSTFILESPAGE_ABORTHEADER_TEXT
!undef MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT
!define MUI_PAGE_HEADER_TEXT "Kaldırılıyor"
!define MUI_PAGE_HEADER_SUBTEXT "Velmora kaldırılırken lütfen bekleyiniz."
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Kaldırma tamamlandı"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "Velmora bilgisayarınızdan kaldırıldı."
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "Kaldırma yarıda kaldı"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Velmora tam olarak kaldırılamadı."
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Turkish"

Section "Velmora" SecProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    ; Everything but Data, which may hold the school's database from an earlier installation.
    File /r /x Data "${SOURCE}\*.*"
    SetOverwrite off
    SetOutPath "$INSTDIR\Data"
    File /r "${SOURCE}\Data\*.*"
    SetOverwrite on
    SetOutPath "$INSTDIR"

    WriteUninstaller "$INSTDIR\kaldir.exe"
    ; Shortcuts start in the output folder, $INSTDIR: the program reads velmoraunv.xml from its
    ; working folder.
    CreateDirectory "$SMPROGRAMS\Velmora"
    CreateShortcut "$SMPROGRAMS\Velmora\Velmora.lnk" "$INSTDIR\velmora.exe" "" "$INSTDIR\velmora.exe" 0
    CreateShortcut "$SMPROGRAMS\Velmora\Velmora'yı kaldır.lnk" "$INSTDIR\kaldir.exe"
    CreateShortcut "$DESKTOP\Velmora.lnk" "$INSTDIR\velmora.exe" "" "$INSTDIR\velmora.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APPNAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmora.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\kaldir.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\kaldir.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "un.Velmora" UnSecProgram
    SectionIn RO
    Delete "$DESKTOP\Velmora.lnk"
    RMDir /r "$SMPROGRAMS\Velmora"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"

    ; The program's own files and folders; Data stays unless the section below is ticked.
    Delete "$INSTDIR\*.exe"
    Delete "$INSTDIR\*.dll"
    Delete "$INSTDIR\*.BAK"
    Delete "$INSTDIR\*.new"
    Delete "$INSTDIR\qt.conf"
    Delete "$INSTDIR\velmora.ico"
    Delete "$INSTDIR\velmoraunv.xml"
    RMDir /r "$INSTDIR\lisans"
    RMDir /r "$INSTDIR\platforms"
    RMDir /r "$INSTDIR\styles"
    RMDir /r "$INSTDIR\sqldrivers"
    RMDir /r "$INSTDIR\imageformats"
    RMDir /r "$INSTDIR\multimedia"
    RMDir /r "$INSTDIR\tls"
    RMDir /r "$INSTDIR\translations"
    RMDir /r "$INSTDIR\form"
    RMDir /r "$INSTDIR\ses"
    RMDir /r "$INSTDIR\seed"
    RMDir /r "$INSTDIR\yardim"
SectionEnd

Section /o "un.Verileri de sil (Data klasörü)" UnSecData
    RMDir /r "$INSTDIR\Data"
SectionEnd

Section "-un.Folder"
    ; Only an empty folder goes; files the user put there stay.
    RMDir "$INSTDIR"
SectionEnd
