/*
 * Loads story books with their pages from one XML table into a static array. Each Book reads its
 * id and then appends its nested page elements with the same helper that parseData uses for the
 * books, so a single parse builds both levels.
 */
#include "data/Book.h"

#include <tinyxml.h>

#include "data/RecordList.h"
#include "data/TableFile.h"
#include "data/XmlAttributes.h"

int Book::s_version = 0;
engine::Array* Book::s_pBooksArray = nullptr;

bool PageData::init(TiXmlElement* element)
{
    xmlattr::Reader in(element);
    return in.readInt("id", id_) && in.readInt("type", type_) &&
           in.readInt("page_num", pageNum_) && in.readText("content", content_) &&
           in.readInt("content_type", contentType_);
}

bool Book::initStatic(bool force)
{
    return tablefile::load(XML_FILE_NAME, false, force, s_version, &Book::parseData);
}

bool Book::initFromData(const std::string& data, bool force)
{
    return tablefile::loadFromData(data, XML_FILE_NAME, false, force, s_version, &Book::parseData);
}

bool Book::parseData(TiXmlElement* root)
{
    finalizeStatic();
    s_pBooksArray = recordlist::createOwned();
    return root && recordlist::append<Book>(root, "book", s_pBooksArray);
}

void Book::finalizeStatic()
{
    recordlist::release(s_pBooksArray);
}

Book* Book::getBookById(int id)
{
    return recordlist::at<Book>(s_pBooksArray, id);
}

bool Book::init(TiXmlElement* element)
{
    xmlattr::Reader in(element);
    if (!in.readInt("id", id_)) {
        // Reached for a bad book id only; a page that fails leaves the version alone here.
        s_version = 0;
        return false;
    }
    // Emptied first so that a repeated init doesn't add the pages twice.
    pageDataArray_->removeAllObjects();
    return recordlist::append<PageData>(element, "pagedata", pageDataArray_.get());
}
