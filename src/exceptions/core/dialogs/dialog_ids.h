#pragma once

// Names and control numbers of the dialog templates, shared by the resource script and the code.

#define OL_ID_OK 2
#define OL_ID_TERMINATE 3
#define OL_ID_DETAILS 4
#define OL_ID_MESSAGE 101
#define OL_ID_TABS 1000
#define OL_ID_RULE 2000
#define OL_ID_SEND 3000
#define OL_ID_SCREENSHOT 4000
#define OL_ID_COPY 5000
#define OL_ID_PAGE_LABEL 102
#define OL_ID_PAGE_VIEW 103
#define OL_ID_REQUEST_TEXT 100
#define OL_ID_REQUEST_EDIT 101
#define OL_ID_PROGRESS_STATUS 100
#define OL_ID_PROGRESS_BAR 101
