#pragma once

#include <string>

#include "data/DataProperty.h"
#include "engine/base/Ref.h"

class TiXmlElement;

// One page of a story book.
class PageData : public engine::Ref {
public:
    PageData() = default;
    virtual bool init(TiXmlElement* element);

    DATA_PROPERTY(int, id_, Id) = -1;
    // 0 cover; 1 blank back side, mirrored; 2 blank front side; 3 blank back side; 4 front side
    // with text; 5 back side with text, mirrored; anything else draws nothing.
    DATA_PROPERTY(int, type_, Type) = -1;
    DATA_PROPERTY(int, pageNum_, PageNum) = -1;
    DATA_STRING_PROPERTY(content_, Content);
    DATA_PROPERTY(int, contentType_, ContentType) = -1;
};

// An illustrated story book of "books.xml"; id = position. The story book scene shows the books
// at positions 1 to 4.
class Book : public engine::Ref {
public:
    static constexpr const char* XML_FILE_NAME = "books.xml";
    static int s_version;
    static engine::Array* s_pBooksArray;

    static bool initStatic(bool force);
    static bool initFromData(const std::string& data, bool force);
    static bool parseData(TiXmlElement* root);
    static void finalizeStatic();
    static Book* getBookById(int id);

    Book() = default;
    virtual bool init(TiXmlElement* element);

    DATA_PROPERTY(int, id_, Id) = -1;
    DATA_ARRAY_PROPERTY(pageDataArray_, PageDataArray);
};
