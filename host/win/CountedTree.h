#pragma once
// A sequence kept in a balanced binary tree whose nodes count the elements under them, so that
// reading, inserting and removing the element at a position each cost O(log n), and a binary
// search over a sorted sequence needs no copy of it. Nothing is moved when an element goes in
// or out, however many follow it.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

template <class T>
class CountedTree {
public:
    std::size_t Size() const { return Count(root_.get()); }
    bool Empty() const { return !root_; }
    void Clear() { root_.reset(); }

    // The element at `index`, which must be below Size().
    const T& At(std::size_t index) const { return Find(root_.get(), index)->value; }
    T& At(std::size_t index) { return Find(root_.get(), index)->value; }

    // Puts the value at `index` (at most Size()); the elements from there on move up by one.
    void InsertAt(std::size_t index, T value) { root_ = Insert(std::move(root_), index, std::move(value)); }
    // Removes the element at `index`, which must be below Size().
    void EraseAt(std::size_t index) { root_ = Erase(std::move(root_), index); }

    // The number of leading elements for which `before` holds, when it holds for a leading
    // run of the sequence and for none after it (as std::partition_point).
    template <class Before>
    std::size_t PartitionPoint(Before before) const
    {
        std::size_t position = 0;
        for (const Node* node = root_.get(); node;) {
            if (before(node->value)) {
                position += Count(node->left.get()) + 1;
                node = node->right.get();
            } else {
                node = node->left.get();
            }
        }
        return position;
    }

private:
    struct Node {
        explicit Node(T v) : value(std::move(v)) {}
        T value;
        std::unique_ptr<Node> left;
        std::unique_ptr<Node> right;
        std::size_t count = 1; // the elements of this subtree
        int height = 1;
    };
    using Link = std::unique_ptr<Node>;

    static std::size_t Count(const Node* node) { return node ? node->count : 0; }
    static int Height(const Node* node) { return node ? node->height : 0; }
    static void Update(Node& node)
    {
        node.count = Count(node.left.get()) + Count(node.right.get()) + 1;
        node.height = std::max(Height(node.left.get()), Height(node.right.get())) + 1;
    }

    static Node* Find(Node* node, std::size_t index)
    {
        while (node) {
            const std::size_t left = Count(node->left.get());
            if (index < left) {
                node = node->left.get();
            } else if (index == left) {
                return node;
            } else {
                index -= left + 1;
                node = node->right.get();
            }
        }
        return nullptr;
    }

    static Link RotateRight(Link node)
    {
        Link top = std::move(node->left);
        node->left = std::move(top->right);
        Update(*node);
        top->right = std::move(node);
        Update(*top);
        return top;
    }
    static Link RotateLeft(Link node)
    {
        Link top = std::move(node->right);
        node->right = std::move(top->left);
        Update(*node);
        top->left = std::move(node);
        Update(*top);
        return top;
    }
    // Restores the height balance of a node whose subtrees are balanced and differ in height
    // by at most two.
    static Link Balance(Link node)
    {
        Update(*node);
        const int lean = Height(node->left.get()) - Height(node->right.get());
        if (lean > 1) {
            if (Height(node->left->left.get()) < Height(node->left->right.get()))
                node->left = RotateLeft(std::move(node->left));
            return RotateRight(std::move(node));
        }
        if (lean < -1) {
            if (Height(node->right->right.get()) < Height(node->right->left.get()))
                node->right = RotateRight(std::move(node->right));
            return RotateLeft(std::move(node));
        }
        return node;
    }

    static Link Insert(Link node, std::size_t index, T&& value)
    {
        if (!node)
            return std::make_unique<Node>(std::move(value));
        const std::size_t left = Count(node->left.get());
        if (index <= left)
            node->left = Insert(std::move(node->left), index, std::move(value));
        else
            node->right = Insert(std::move(node->right), index - left - 1, std::move(value));
        return Balance(std::move(node));
    }

    // Takes the first node out of the subtree into `first`; returns what remains.
    static Link TakeFirst(Link node, Link& first)
    {
        if (!node->left) {
            Link rest = std::move(node->right);
            first = std::move(node);
            return rest;
        }
        node->left = TakeFirst(std::move(node->left), first);
        return Balance(std::move(node));
    }

    static Link Erase(Link node, std::size_t index)
    {
        if (!node)
            return node;
        const std::size_t left = Count(node->left.get());
        if (index < left) {
            node->left = Erase(std::move(node->left), index);
        } else if (index > left) {
            node->right = Erase(std::move(node->right), index - left - 1);
        } else {
            if (!node->left)
                return std::move(node->right);
            if (!node->right)
                return std::move(node->left);
            Link first;
            Link right = TakeFirst(std::move(node->right), first);
            first->left = std::move(node->left);
            first->right = std::move(right);
            node = std::move(first);
        }
        return Balance(std::move(node));
    }

    Link root_;
};
