#include "link_open_error.h"

#include <cstdio>

namespace {

struct CodeText
{
    int code;
    const char *text;
};

constexpr CodeText kCodeTexts[] = {
    {0, "操作系统内存资源不足。"},
    {2, "无法找到指定的文件。"},
    {3, "无法找到指定的路径。"},
    {5, "操作系统拒绝访问指定的文件。"},
    {8, "完成操作所需的内存不足。"},
    {11, "EXE 文件无效 (非 Win32 PE 文件或者错误的 Win32 PE 映像)"},
    {26, "出现共享违例。"},
    {27, "文件扩展名不完整或者无效。"},
    {28, "DDE 事务因超时而未能完成。"},
    {29, "DDE 事务失败。"},
    {30, "DDE 事务因其它 DDE 事务正在被处理而未能完成。"},
    {31, "没有关联到给定文件扩展名的应用程序。"},
    {32, "无法找到指定的动态链接库。"},
};

}  // namespace

std::string LinkOpenErrorText(int code)
{
    for (const CodeText &entry : kCodeTexts)
        if (entry.code == code)
            return entry.text;
    char text[64];
    std::snprintf(text, sizeof text, "出现未知错误 (%d)。", code);
    return text;
}

std::string LinkOpenFailureMessage(int code)
{
    return "无法打开连接:\n\n" + LinkOpenErrorText(code);
}
