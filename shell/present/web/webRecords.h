// webRecords.h: the page's records: every replay checked, and told to the page as JSON
// (vornakRecords, webRecords.cpp).
#pragma once

// As the records start: every replay is to be checked, for the page's list.
void presentWebRecords();
