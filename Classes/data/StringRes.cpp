/*
 * Loads a versioned XML table into two static containers, one for texts looked up by name and one
 * for tips in numbered order. Both load paths hand the root to parseData, which replaces the
 * containers as a whole. When loading stops before that call, for instance on an unreadable file,
 * the previous containers stay in place.
 */
#include "data/StringRes.h"

#include <tinyxml.h>

#include <cstdio>

#include "data/TableFile.h"
#include "data/XmlAttributes.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

int StringRes::s_version = 0;
engine::Dictionary* StringRes::s_pStringDic = nullptr;
engine::Array* StringRes::s_pTipsArray = nullptr;

bool StringRes::initStatic(bool force)
{
    return tablefile::load(XML_FILE_NAME, true, force, s_version, &StringRes::parseData);
}

bool StringRes::initFromData(const std::string& data, bool force)
{
    return tablefile::loadFromData(data, XML_FILE_NAME, true, force, s_version, &StringRes::parseData);
}

bool StringRes::parseData(TiXmlElement* root)
{
    // The old containers go first, so a reload neither leaks nor merges; a null root then leaves
    // both empty rather than null.
    finalizeStatic();
    s_pStringDic = engine::Dictionary::create();
    // This reference is the one finalizeStatic gives back.
    s_pStringDic->retain();
    s_pTipsArray = engine::Array::create();
    s_pTipsArray->retain();
    if (!root) return false;

    char attribute[32];
    for (int i = 0;; ++i) {
        std::snprintf(attribute, sizeof attribute, "tips_%d", i);
        const char* tip = root->Attribute(attribute);
        if (!tip) break;
        s_pTipsArray->addObject(engine::String::create(xmlattr::contentText(tip, "strings", attribute)));
    }
    for (TiXmlElement* element = root->FirstChildElement("string"); element;
         element = element->NextSiblingElement("string")) {
        const char* name = element->Attribute("name");
        const char* text = element->GetText();
        // Skipped entries are not stored, so getText answers "" for them.
        if (!name || !text || !*text) continue;
        s_pStringDic->setObject(engine::String::create(xmlattr::contentText(text, "string", name)), name);
    }
    return true;
}

void StringRes::finalizeStatic()
{
    if (s_pStringDic) s_pStringDic->release();
    s_pStringDic = nullptr;
    if (s_pTipsArray) s_pTipsArray->release();
    s_pTipsArray = nullptr;
}

const char* StringRes::getText(const char* name)
{
    if (!s_pStringDic || !name) return "";
    // The cast relies on parseData storing nothing but engine::String objects here.
    const auto* text = static_cast<const engine::String*>(s_pStringDic->objectForKey(name));
    return text ? text->getCString() : "";
}
