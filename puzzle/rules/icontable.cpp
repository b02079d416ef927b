/*
 * Defines the fifteen icon entries by icon number, the number that DealBoard deals onto tiles 0 to
 * 14 and that belongs in slot 15 + k. Each entry gives what the icon shows, its one- or two-line
 * label from the background picture, and the slot tooltip text.
 */
#include "icontable.h"

// Order is meaning here: entry k must describe the same icon as picture k, since the window builds
// each slot's tooltip and picture from the same index.
const std::array<IconEntry, IconCount> IconTable{{
    {"CD or DVD drive", "DVD-RW Drive (E:)", "", u"Икона на CD или DVD устройство"},
    {"Recycle Bin", "Recycle Bin", "", u"Икона на Кошчето за боклук"},
    {"flash memory", "Removable Disk (G:)", "", u"Икона на флаш памет"},
    {"My Documents folder", "My Documents", "", u"Икона на папката Мойте документи"},
    {"hard disk", "SYSTEM DISK (C:)", "", u"Икона на твърд диск"},
    {"spreadsheet program", "Microsoft Office", "Excel 2003", u"Икона на програмата MS Excel"},
    {"Paint graphics editor", "Paint", "", u"Икона на графичния редактор Paint"},
    {"presentation program", "Microsoft Office", "PowerPoint 2003", u"Икона на програмата MS Power Point"},
    {"web browser", "Internet Explorer", "", u"Икона на браузъра Internet Explorer"},
    {"word processor", "Microsoft Office", "Word 2003", u"Икона на програмата MS Word"},
    {"user folder", "Work Folder", "", u"Икона на потребителска папка"},
    {"word-processor document", "Document.doc", "", u"Икона на документ създаден с програмата MS Word"},
    {"picture manager", "Microsoft Office", "Picture Manager", u"Икона на програмата MS Picture Manager"},
    {"spreadsheet document", "Worksheet.xls", "", u"Икона на електронна таблица създадена с MS Excel"},
    {"My Computer", "My Computer", "", u"Стандартна икона на Моят компютър"},
}};
