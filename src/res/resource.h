#pragma once
// Identifiers of resources, commands and controls, shared by the resource
// script and the code. Plain macros: the resource compiler reads this file.

// Application title (string table) and the document template string.
#define IDS_APP_TITLE 57344
#define IDR_MAINFRAME 128  // menu, accelerators, icon, template string

// Menus, forms, bitmaps, icons.
#define IDD_STASHWICK_FORM 101
#define IDR_TOOLBAR 182          // tool bar bitmap and button layout
#define IDB_TOOLBAR_40 186       // the tool bar's images drawn at 125, 150 and 200 %
#define IDB_TOOLBAR_48 187
#define IDB_TOOLBAR_64 188
#define IDR_OPTIONS_MENU 183     // drop-down of the view's "Options" button
#define IDR_ITEM_MENU 185        // item menu of the text list
#define IDD_HOTKEY 190           // the dialog that sets the global hotkey
#define IDD_IGNORED_PROGRAMS 191 // the dialog that edits the ignored programs
#define IDR_NOTIFY_MENU 192      // the notification-area icon's menu
#define IDI_NOTIFY 193           // the notification-area icon, collecting
#define IDI_NOTIFY_STOPPED 194   // the same, collecting stopped
#define IDB_CHECKBOXES 181       // list control check-box strip, 128 x 16
#define IDB_SPLASH 1025          // start-up picture, 422 x 199
#define IDB_SPLASH_150 1026      // the same drawn at 150 and 200 %
#define IDB_SPLASH_200 1027
#define IDI_PASTE_ALL 135
#define IDI_CLEAR_ALL 137
#define IDI_TEXT_ITEM 139
#define IDI_OPTIONS 140
#define IDI_PASTE 141
#define IDI_OK 155

// Commands of the program.
#define ID_MOVE_UP 151
#define ID_MOVE_DOWN 152
#define ID_EDIT_ITEM 153
#define ID_PASTE_ALL 32772
#define ID_EDIT_OK 32773
#define ID_PASTE 32774
#define ID_DELETE_ITEM 32775
#define ID_CLEAR_LIST 32777
#define ID_GOTO_WEB_SITE 32780
#define ID_CLEAR_ALL_LISTS 32796
#define ID_STOP_TEXT_COLLECTS 32797
#define ID_STOP_FILES_COLLECTS 32798
#define ID_STOP_ALL_COLLECTS 32799
#define ID_AUTO_ACTIVATE 32800
#define ID_ASK_PASTE 32801
#define ID_ASK_COPY 32802
#define ID_ADD_TEXT_LIST 32804
#define ID_ADD_FILES_LIST 32805
#define ID_AUTO_ADJUST 32806
#define ID_SET_HOTKEY 32820      // Options: the hotkey dialog
#define ID_FOCUS_TOP_ITEM 32821  // the hotkey's work in the view: top item selected, list focused
#define ID_FIND 32822            // Options: open the find box above the list
#define ID_IGNORED_PROGRAMS 32823  // Options: the ignored programs dialog
#define ID_START_WITH_WINDOWS 32824  // Options and the icon's menu: start at log-on
#define ID_SHOW_STASHWICK 32825  // the icon's menu: bring the window forward
#define ID_PASTE_PLAIN 32826     // the item menu and Ctrl+Shift+V: the selected item's text alone
#define ID_STOP_PICTURES_COLLECTS 32827  // Options: pause capturing pictures
#define ID_ADD_PICTURES_LIST 32828       // Options: append a picture list
#define ID_FILE_SHARE 32829      // File: make the collection a shared one in a folder

// Framework commands.
#include "framework/command_ids.h"

// Controls of the clip window.
#define IDC_OPTIONS_BUTTON 32768
#define IDC_TABS 32769
#define IDC_TEXT_LIST 32770
#define IDC_FILE_LIST 32771
#define IDC_ITEM_EDITOR 1015
#define IDC_HOTKEY 1016  // the hotkey control of IDD_HOTKEY
#define IDC_FIND_BOX 1017  // the clip window's find box
#define IDC_IGNORED_PROGRAMS 1018  // the list edit of IDD_IGNORED_PROGRAMS
#define IDC_PICTURE_LIST 1019  // the clip window's list control for pictures
