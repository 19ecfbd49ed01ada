#pragma once

#include "engine/framework/NodePool.h"

// A doubly linked list of small values whose nodes come from a NodePool
// (several lists may share one pool). An iterator is a node; the end iterator
// is the null node.
template <class V>
class LinkedList {
public:
    using Node = ListNode<V>;
    using Pool = NodePool<V>;

    class Iterator {
    public:
        Iterator(Node* node = nullptr) : current(node) {}
        V& operator*() const { return current->value; }
        V* operator->() const { return &current->value; }
        Iterator& operator++() {
            current = current->next;
            return *this;
        }
        bool operator==(const Iterator& other) const { return current == other.current; }
        bool operator!=(const Iterator& other) const { return current != other.current; }
        Node* node() const { return current; }

    private:
        Node* current;
    };

    explicit LinkedList(Pool& pool) : pool(&pool) {}
    ~LinkedList() { clear(); }

    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;

    void pushFront(const V& value) {
        Node* node = pool->take();
        node->value = value;
        node->previous = nullptr;
        node->next = first;
        if (first)
            first->previous = node;
        else
            last = node;
        first = node;
        ++nodeCount;
    }

    void pushBack(const V& value) {
        Node* node = pool->take();
        node->value = value;
        node->next = nullptr;
        node->previous = last;
        if (last)
            last->next = node;
        else
            first = node;
        last = node;
        ++nodeCount;
    }

    void popFront() { unlink(first); }
    void popBack() { unlink(last); }

    // Removes the node and returns the iterator to the node after it.
    Iterator erase(Iterator position) {
        Node* next = position.node()->next;
        unlink(position.node());
        return Iterator(next);
    }

    // The first node whose value satisfies test, or the end iterator.
    template <class Test>
    Iterator findFirst(Test test) const {
        for (Node* node = first; node; node = node->next)
            if (test(node->value)) return Iterator(node);
        return Iterator();
    }

    // Removes the first node whose value satisfies test; false when none does.
    template <class Test>
    bool removeFirst(Test test) {
        Iterator found = findFirst(test);
        if (found == end()) return false;
        erase(found);
        return true;
    }

    V& front() { return first->value; }
    V& back() { return last->value; }
    const V& front() const { return first->value; }
    const V& back() const { return last->value; }

    Iterator begin() const { return Iterator(first); }
    Iterator end() const { return Iterator(); }
    int count() const { return nodeCount; }
    bool empty() const { return first == nullptr; }

    // Hands the whole chain back to the pool in one step.
    void clear() {
        if (!first) return;
        pool->giveChain(first, last, nodeCount);
        first = nullptr;
        last = nullptr;
        nodeCount = 0;
    }

private:
    void unlink(Node* node) {
        if (node->previous)
            node->previous->next = node->next;
        else
            first = node->next;
        if (node->next)
            node->next->previous = node->previous;
        else
            last = node->previous;
        --nodeCount;
        pool->give(node);
    }

    Pool* pool;
    Node* first = nullptr;
    Node* last = nullptr;
    int nodeCount = 0;
};
